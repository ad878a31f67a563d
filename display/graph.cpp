#include "display/graph.hpp"

#include <cmath>
#include <limits>

#include "objective/func.hpp"
#include "platform/failure.hpp"

namespace Graph {
namespace {

// Seven segments of 256 shades; s runs 0..255 within a segment.
constexpr palette build_ramp() {
  palette p{};
  for (int i = 0; i < ncolors; ++i) {
    const int s = i % 256;
    int r = 0, g = 0, b = 0;
    switch (i / 256) {
      case 0: r = 0, g = 0, b = 128 + i / 2; break;
      case 1: r = s, g = 0, b = 255; break;
      case 2: r = 255, g = 0, b = 255 - s; break;
      case 3: r = 255, g = s, b = 0; break;
      case 4: r = 255 - s, g = 255, b = 0; break;
      case 5: r = 0, g = 255, b = s; break;
      default: r = s, g = 255, b = 255; break;
    }
    p.red[i] = r, p.green[i] = g, p.blue[i] = b;
  }
  return p;
}

constexpr palette the_ramp = build_ramp();

// Pixels this far outside the window are off it for every mark drawn here;
// far-away and not-a-number coordinates are brought to them, so that the
// conversion to an integer stays defined.
constexpr int off_window = 16;

// Grid coordinate k of 0..499: the lower-left corner of pixel cell k.
double grid(int k) { return (k * Func::bound_width) / size + Func::lowbound; }

}  // namespace

double fmax = -std::numeric_limits<double>::infinity();
double fmin = std::numeric_limits<double>::infinity();

const palette& ramp() { return the_ramp; }

Graphics::color find_color(double v) {
  const double ratio = (v - fmin) / (fmax - fmin);
  const double scaled = ncolors * ratio;
  int n = 0;
  if (scaled >= ncolors) {
    n = ncolors - 1;
  } else if (scaled >= 0) {  // false for a ratio that is not a number
    n = static_cast<int>(scaled);
  }
  return Graphics::rgb(the_ramp.red[n], the_ramp.green[n], the_ramp.blue[n]);
}

int to_pixel(double v) {
  const double scaled = ((v - Func::lowbound) / Func::bound_width) * size;
  if (!(scaled > -off_window)) return -off_window;  // NaN included
  if (scaled >= size + off_window) return size + off_window;
  return static_cast<int>(scaled);
}

void show_map() {
  fmax = -std::numeric_limits<double>::infinity();
  fmin = std::numeric_limits<double>::infinity();
  point p(2);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      p[0] = grid(i), p[1] = grid(j);
      const double v = Func::f_x(p);
      if (v > fmax) fmax = v;
      if (v < fmin) fmin = v;
    }
  }
  Graphics::open_graph(geometry);
  Graphics::display_mode(false);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      p[0] = grid(i), p[1] = grid(j);
      Graphics::set_color(find_color(Func::f_x(p)));
      Graphics::plot(i, j);
    }
  }
  Graphics::synchronize();
  Graphics::display_mode(true);
  Graphics::remember_mode(false);
  Graphics::set_color(Graphics::black);
}

long init() {
  show_map();
  return wait();
}

long wait() {
  const Graphics::event answer = Graphics::wait_next_event();
  if (!answer.is_key) return 1;
  if (answer.key == 'Q') throw Exit();
  if (answer.key == '0') return 10;
  if (answer.key >= '1' && answer.key <= '9') return answer.key - '0';
  return 1;
}

void reset() { Graphics::synchronize(); }

namespace {
// The pixel of a point's first two coordinates, if it lies in the window.
bool pixel_in_window(const point& x, int& px, int& py) {
  if (x.size() < 2) throw Invalid_argument("index out of bounds");
  px = to_pixel(x[0]), py = to_pixel(x[1]);
  return px >= 0 && px < size && py >= 0 && py < size;
}
}  // namespace

void mark(const point& x, int radius) {
  int px = 0, py = 0;
  if (pixel_in_window(x, px, py)) Graphics::fill_circle(px, py, radius);
}

void mark(const point& x, int radius, Graphics::color colour) {
  int px = 0, py = 0;
  if (!pixel_in_window(x, px, py)) return;
  Graphics::set_color(colour);
  Graphics::fill_circle(px, py, radius);
}

}  // namespace Graph
