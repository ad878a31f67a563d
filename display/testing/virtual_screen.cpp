/*
 * Runs a private Xvfb as a child process and learns its display number through a pipe. Every query
 * opens its own short-lived Xlib connection, and the connection closes when the call returns. A
 * program under test runs as a forked child in its directory, with standard output and error sent
 * to the files "out" and "err"; finish_program polls for the child's end and then reads both
 * files. Keys and clicks go through xdotool, run as another child with DISPLAY set. Window pixels
 * are fetched with XGetImage and turned into 0xRRGGBB values with the rows flipped so the origin
 * is at the bottom-left.
 */
#include "display/testing/virtual_screen.hpp"

#include "platform/testing/launch.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_x {
namespace {

using namespace std::chrono_literals;
constexpr auto patience = 60s;  // a limit for hangs, not a speed requirement

struct display_closer {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using connection = std::unique_ptr<Display, display_closer>;

connection connect(const std::string& name) {
  connection c(XOpenDisplay(name.c_str()));
  // XOpenDisplay gives null when the server cannot be reached; the unique_ptr then holds nothing
  // to close.
  if (!c) throw std::runtime_error("cannot reach the test server " + name);
  return c;
}

// Runs a program to its end with DISPLAY set; returns its exit status.
int run(const std::vector<std::string>& argv, const std::string& display) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);  // xdotool chats on stderr
    dup2(quiet, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // When exec fails, the child exits with 127, so run returns 127 and send reports false.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a child has ended, leaving it to be collected by finish_program.
bool has_ended(pid_t child) {
  siginfo_t info{};
  // WNOWAIT leaves the child waitable, so finish_program's waitpid still gets its status. With
  // WNOHANG a running child gives 0 and si_pid 0, and any nonzero return from waitid also counts
  // as ended.
  return waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

long component(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  // The mask's lowest set bit gives the shift. For mask 0xFF0000 and pixel 0x336699 the shift is
  // 16 and the top is 0xFF, so the result is 0x33 * 255 / 255 = 0x33. A 5-bit field at its
  // maximum, 31, scales to 31 * 255 / 31 = 255.
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;
  return static_cast<long>(((pixel & mask) >> shift) * 255 / top);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

long differing_pixels(const picture& a, const picture& b) {
  // When the sizes differ, every pixel of the larger picture counts as differing.
  if (a.pixels.size() != b.pixels.size()) return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
  long count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

virtual_screen::virtual_screen() {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe");
  server_ = fork();
  if (server_ == 0) {
    close(channel[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    const std::string fd = std::to_string(channel[1]);
    // With -displayfd, Xvfb picks a free display and writes its number to the pipe. With -noreset
    // the server keeps running when its last client disconnects, which happens after every
    // short-lived connection here.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x640x24",
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(channel[1]);
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  char c;
  while (::read(channel[0], &c, 1) == 1 && c != '\n') number += c;
  close(channel[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
}

virtual_screen::~virtual_screen() { stop(); }

void virtual_screen::stop() {
  // A zero means already stopped, so the destructor after run_and_stop sends no second signal;
  // name_ is kept.
  if (server_ == 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
  server_ = 0;
}

finished_program virtual_screen::run_and_stop(const std::string& program,
                                              const std::vector<std::string>& args,
                                              const std::string& directory,
                                              const std::vector<std::string>& inputs) {
  const pid_t pid = start_program(program, args, directory, name_);
  // Passing the pid ends the wait early if the program exits without showing a window.
  const unsigned long window = wait_for_window(500, 500, pid);
  if (window && !inputs.empty()) send(window, inputs);
  // The server stops while the program is still running, so the program's next use of its
  // connection finds it broken.
  stop();
  return finish_program(pid, directory);
}

unsigned long virtual_screen::wait_for_window(int width, int height, pid_t still_running) const {
  connection c = connect(name_);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(c.get(), DefaultRootWindow(c.get()), &root, &parent, &children, &count);
    // Children come bottom first: the newest window is the topmost one.
    for (unsigned i = count; i-- > 0;) {
      XWindowAttributes a;
      if (XGetWindowAttributes(c.get(), children[i], &a) && a.map_state == IsViewable &&
          a.width == width && a.height == height) {
        const Window found = children[i];
        XFree(children);
        return found;
      }
    }
    if (children) XFree(children);
    // The end of the program is checked only after a full scan, so a window shown just before the
    // program ended is still found.
    if (still_running && has_ended(still_running)) return 0;
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

picture virtual_screen::read(unsigned long window) const {
  connection c = connect(name_);
  XWindowAttributes a;
  XGetWindowAttributes(c.get(), window, &a);
  XImage* image = XGetImage(c.get(), window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("cannot read the window");
  picture p{a.width, a.height, std::vector<long>(static_cast<size_t>(a.width) * a.height)};
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      // Picture row y is X row height-1-y; for height 500, picture row 0 is X row 499, the bottom
      // row.
      const unsigned long v = XGetPixel(image, x, a.height - 1 - y);
      p.pixels[static_cast<size_t>(y) * a.width + x] =
          (component(v, image->red_mask) << 16) | (component(v, image->green_mask) << 8) |
          component(v, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return p;
}

bool virtual_screen::send(unsigned long window, const std::vector<std::string>& inputs) const {
  const std::string id = std::to_string(window);
  std::vector<std::string> argv{"xdotool"};
  for (const auto& input : inputs) {
    // Only "click" is special: it becomes button 1, and every other string is passed to xdotool as
    // a key name.
    if (input == "click") {
      argv.insert(argv.end(), {"click", "--window", id, "1"});
    } else {
      argv.insert(argv.end(), {"key", "--window", id, input});
    }
  }
  // All inputs go in one xdotool run, so they arrive in order; the result is true only on exit
  // status 0.
  return run(argv, name_) == 0;
}

void virtual_screen::cover_and_uncover(int x, int y, int width, int height) const {
  connection c = connect(name_);
  Display* d = c.get();
  XSetWindowAttributes a{};
  // An override-redirect window is mapped by the server directly, with no window manager involved.
  a.override_redirect = True;
  a.background_pixel = 0x00FF00;
  const Window cover = XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0,
                                     CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, cover);
  // Syncing after the map makes the server raise the cover before it is taken away. The final sync
  // waits until the unmap and destroy are done, so the window has been uncovered when this
  // returns.
  XSync(d, False);
  XUnmapWindow(d, cover);
  XDestroyWindow(d, cover);
  XSync(d, False);
}

pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                    const std::string& directory, const std::string& display) {
  std::vector<std::string> command = testing_run::launch_command(program, args);
  std::vector<char*> argv;
  // The argv pointers point into `command`, which the child inherits, so they stay valid up to
  // execv.
  for (std::string& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // If the directory cannot be entered, the child exits with 127 before creating "out" or "err".
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("DISPLAY", display.c_str(), 1);
    // The paths are relative to the new working directory, and O_TRUNC makes every run start with
    // empty files.
    const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

finished_program finish_program(pid_t pid, const std::string& directory) {
  finished_program result;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  // Polls until the child ends. After the patience limit it sends SIGKILL and then waits without a
  // limit. A killed child is not WIFEXITED, so its status stays -1.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  // Both files are read only after the child has ended, so they hold everything it wrote.
  result.out = slurp(directory + "/out");
  result.err = slurp(directory + "/err");
  return result;
}

std::string temporary_directory() {
  // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/display-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  return pattern;
}

}  // namespace testing_x
