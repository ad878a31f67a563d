#include "display/graphics.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <unordered_map>

#include "platform/failure.hpp"
#include "platform/stop_signals.hpp"

namespace Graphics {
namespace {

// The one window of the process. `copy` is the off-screen copy that the
// program draws to; `shown` mirrors the window's content so that an exposed
// part can be painted again without asking the program.
struct screen {
  Display* display = nullptr;
  Window window = 0;
  Pixmap copy = 0;
  Pixmap shown = 0;
  GC gc = nullptr;
  int width = 0;
  int height = 0;
  bool to_window = true;
  bool to_copy = true;
  std::unordered_map<color, unsigned long> allocated;  // non-TrueColor visuals
};

screen the_screen;
color current_color = black;
int current_line_width = 0;

screen& opened() {
  if (!the_screen.display) throw Graphic_failure("graphic screen not opened");
  return the_screen;
}

// The protocol carries coordinates as 16-bit numbers: clip far-away values,
// which lie off the window either way, instead of letting them wrap.
short clip(long v) { return static_cast<short>(std::clamp(v, -30000L, 30000L)); }
unsigned short clip_size(long v) {
  return static_cast<unsigned short>(std::clamp(v, 0L, 60000L));
}

// Scales an 8-bit component into the bits of a TrueColor mask.
unsigned long component(int value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;
  return ((static_cast<unsigned long>(value) * top + 127) / 255) << shift;
}

unsigned long pixel_of(screen& s, color c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  Visual* visual = DefaultVisual(s.display, DefaultScreen(s.display));
  if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
    return component(r, visual->red_mask) | component(g, visual->green_mask) |
           component(b, visual->blue_mask);
  }
  if (auto known = s.allocated.find(c); known != s.allocated.end()) return known->second;
  XColor xc{};
  xc.red = static_cast<unsigned short>(r * 257);
  xc.green = static_cast<unsigned short>(g * 257);
  xc.blue = static_cast<unsigned short>(b * 257);
  xc.flags = DoRed | DoGreen | DoBlue;
  const unsigned long pixel =
      XAllocColor(s.display, DefaultColormap(s.display, DefaultScreen(s.display)), &xc)
          ? xc.pixel
          : BlackPixel(s.display, DefaultScreen(s.display));
  s.allocated.emplace(c, pixel);
  return pixel;
}

// Runs one drawing primitive on every target that drawing reaches now.
template <class Draw>
void draw(Draw primitive) {
  screen& s = opened();
  if (s.to_window) {
    primitive(s.display, s.window);
    primitive(s.display, s.shown);
  }
  if (s.to_copy) primitive(s.display, s.copy);
}

// Flips a row counted from the bottom into an X row counted from the top.
long x_row(const screen& s, long y) { return s.height - 1 - y; }

// Xlib calls this when the connection to the server breaks: the server was
// killed or shut down. Xlib cannot go on with that display, and an exception
// must not unwind through its C frames, so the run ends here as an unhandled
// failure ends it in main: the same report on standard error after what
// standard output still holds, and status 2. _exit, not exit: the static
// destructors and exit handlers must not run while Xlib is mid-call, and
// the report has flushed standard output already. Never returns, so Xlib's
// own exit (status 1, its message) is never reached.
[[noreturn]] int end_on_lost_connection(Display* display) {
  const char* name = DisplayString(display);
  _exit(platform::report_failure(Graphic_failure(
      "connection to display " + std::string(name ? name : "") + " lost")));
}

// True when every write to `fd` can only fail: its reader has gone (a
// closed pipe, a socket whose peer shut down).
bool reader_gone(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
}

// When the server goes while Xlib is writing to it, the write raises SIGPIPE
// before Xlib sees the error and calls end_on_lost_connection; the signal's
// default action would end the run silently. The handler ends it as the lost
// connection does. The signal comes synchronously, from the write inside
// Xlib's own code, never from inside stdio or the allocator, so the report
// can be written as it is elsewhere. A SIGPIPE of any other write (standard
// output whose reader has gone) keeps its default action. The stack is
// realigned on entry: the report's code may use SSE, whose stores need the
// 16-byte alignment that not every i386 signal frame gives (qemu-i386's
// does not).
[[gnu::force_align_arg_pointer]] void on_broken_pipe(int) {
  const screen& s = the_screen;
  if (s.display && !reader_gone(STDOUT_FILENO) && reader_gone(ConnectionNumber(s.display)))
    end_on_lost_connection(s.display);
  platform::end_by_signal(SIGPIPE);
}

// Installs on_broken_pipe unless SIGPIPE is ignored (then Xlib's write
// fails with EPIPE and calls end_on_lost_connection itself).
void catch_broken_pipe() {
  struct sigaction now{};
  if (sigaction(SIGPIPE, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
  struct sigaction action{};
  action.sa_handler = on_broken_pipe;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

void parse_geometry(const std::string& geometry, int& width, int& height) {
  int consumed = 0;
  if (std::sscanf(geometry.c_str(), " %dx%d%n", &width, &height, &consumed) != 2 ||
      consumed != static_cast<int>(geometry.size()) || width < 1 || height < 1 ||
      width > 16384 || height > 16384) {
    throw Graphic_failure("invalid geometry \"" + geometry + "\"");
  }
}

}  // namespace

void open_graph(const std::string& geometry) {
  int width = 0, height = 0;
  parse_geometry(geometry, width, height);
  close_graph();
  XSetIOErrorHandler(end_on_lost_connection);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const std::string name = XDisplayName(nullptr);
    throw Graphic_failure(name.empty() ? "cannot open display: DISPLAY is not set"
                                       : "cannot open display " + name);
  }
  screen& s = the_screen;
  s.display = display;
  catch_broken_pipe();
  s.width = width;
  s.height = height;
  const int number = DefaultScreen(display);
  const Window root = RootWindow(display, number);
  s.window = XCreateSimpleWindow(display, root, 0, 0, width, height, 0,
                                 BlackPixel(display, number), WhitePixel(display, number));
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(display, s.window, &hints);
  XSelectInput(display, s.window,
               KeyPressMask | ButtonPressMask | ExposureMask | StructureNotifyMask);
  const unsigned depth = DefaultDepth(display, number);
  s.copy = XCreatePixmap(display, s.window, width, height, depth);
  s.shown = XCreatePixmap(display, s.window, width, height, depth);
  XGCValues values{};
  values.graphics_exposures = False;  // copies from the pixmaps never miss pixels
  s.gc = XCreateGC(display, s.window, GCGraphicsExposures, &values);
  XMapWindow(display, s.window);
  // Draw only once the window is on the screen, so nothing is lost.
  XEvent ev;
  do {
    XWindowEvent(display, s.window, StructureNotifyMask, &ev);
  } while (ev.type != MapNotify);
  s.to_window = true;
  s.to_copy = true;
  clear_graph();
  set_line_width(current_line_width);
  set_color(current_color);
  XFlush(display);
}

void close_graph() {
  screen& s = the_screen;
  if (!s.display) return;
  XFreeGC(s.display, s.gc);
  XFreePixmap(s.display, s.copy);
  XFreePixmap(s.display, s.shown);
  XDestroyWindow(s.display, s.window);
  XCloseDisplay(s.display);
  s = screen{};
}

bool is_open() { return the_screen.display != nullptr; }
int size_x() { return opened().width; }
int size_y() { return opened().height; }

void clear_graph() {
  screen& s = opened();
  XSetForeground(s.display, s.gc, pixel_of(s, white));
  for (Drawable d : {Drawable(s.window), Drawable(s.shown), Drawable(s.copy)}) {
    XFillRectangle(s.display, d, s.gc, 0, 0, s.width, s.height);
  }
  XSetForeground(s.display, s.gc, pixel_of(s, current_color));
}

void display_mode(bool on) { the_screen.to_window = on; }
void remember_mode(bool on) { the_screen.to_copy = on; }

void synchronize() {
  screen& s = opened();
  XCopyArea(s.display, s.copy, s.window, s.gc, 0, 0, s.width, s.height, 0, 0);
  XCopyArea(s.display, s.copy, s.shown, s.gc, 0, 0, s.width, s.height, 0, 0);
  XFlush(s.display);
}

void set_color(color c) {
  current_color = c & 0xFFFFFF;
  if (is_open()) XSetForeground(the_screen.display, the_screen.gc, pixel_of(the_screen, current_color));
}

void set_line_width(int width) {
  current_line_width = std::max(width, 0);
  if (is_open()) {
    XSetLineAttributes(the_screen.display, the_screen.gc, current_line_width, LineSolid,
                       CapButt, JoinMiter);
  }
}

void plot(int x, int y) {
  const long row = x_row(opened(), y);
  draw([&](Display* d, Drawable t) { XDrawPoint(d, t, the_screen.gc, clip(x), clip(row)); });
}

void fill_circle(int x, int y, int radius) {
  if (radius < 0) return;
  const long top = x_row(opened(), y) - radius;
  const long left = static_cast<long>(x) - radius;
  const long diameter = 2L * radius;
  draw([&](Display* d, Drawable t) {
    XFillArc(d, t, the_screen.gc, clip(left), clip(top), clip_size(diameter),
             clip_size(diameter), 0, 360 * 64);
  });
}

void fill_rect(int x, int y, int w, int h) {
  if (w < 0 || h < 0) return;
  const long top = x_row(opened(), static_cast<long>(y) + h);
  draw([&](Display* d, Drawable t) {
    XFillRectangle(d, t, the_screen.gc, clip(x), clip(top), clip_size(w + 1L),
                   clip_size(h + 1L));
  });
}

void draw_rect(int x, int y, int w, int h) {
  if (w < 0 || h < 0) return;
  const long top = x_row(opened(), static_cast<long>(y) + h);
  draw([&](Display* d, Drawable t) {
    XDrawRectangle(d, t, the_screen.gc, clip(x), clip(top), clip_size(w), clip_size(h));
  });
}

event wait_next_event() {
  screen& s = opened();
  for (;;) {
    XEvent ev;
    XNextEvent(s.display, &ev);
    if (ev.type == Expose) {
      const XExposeEvent& e = ev.xexpose;
      XCopyArea(s.display, s.shown, s.window, s.gc, e.x, e.y, e.width, e.height, e.x, e.y);
    } else if (ev.type == ButtonPress) {
      return {false, 0};
    } else if (ev.type == KeyPress) {
      // Modifier keys type nothing: holding Shift to type 'Q' is no answer.
      char typed[8];
      KeySym sym;
      if (XLookupString(&ev.xkey, typed, sizeof typed, &sym, nullptr) > 0) return {true, typed[0]};
    }
  }
}

void flush() { XSync(opened().display, False); }

}  // namespace Graphics
