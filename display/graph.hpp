#pragma once
// The search display: a 500x500 window with the colour map of the objective
// over [lowbound, highbound]^2, the marks an optimiser draws over it, and a
// blocking wait whose answer is the number of steps to run before the next
// picture. talvix's picture of its boxes is Graph::display (graph_boxes.hpp);
// each other program brings its own point mark, in its own namespace.
#include <array>

#include "display/graphics.hpp"
#include "platform/point.hpp"

namespace Graph {

constexpr int size = 500;                   // pixels on each axis
constexpr const char* geometry = " 500x500";
constexpr int ncolors = 1792;               // 7 segments of 256

// The colour ramp: dark blue, blue, magenta, red, yellow, green, cyan, white.
struct palette {
  std::array<int, ncolors> red, green, blue;
};
const palette& ramp();

// Bounds of the colour scale: the extreme sampled values of f_x, set by init.
extern double fmax;
extern double fmin;

// The colour of a value on the scale [fmin, fmax]; index 0 for a ratio that
// is not a number (constant objective, NaN value, no finite sample).
Graphics::color find_color(double v);
// The pixel of a coordinate, the same on both axes: lowbound gives 0,
// highbound gives 500 (just outside the window).
int to_pixel(double v);

// Samples f_x on the 500x500 grid, opens the window and paints the colour map
// into the off-screen copy, shows it, then draws to the window only, in black.
void show_map();
// show_map, then the user's answer.
long init();
// Blocks for a key or a button: a button or a non-digit key gives 1, '1'..'9'
// give 1..9, '0' gives 10; 'Q' raises Exit.
long wait();
// Restores the clean colour map, erasing every mark.
void reset();
// Fills a disc of the given radius in the current colour at the pixel of the
// point's first two coordinates, when that pixel lies in the window; the
// second form sets the colour first, and only then.
void mark(const point& x, int radius);
void mark(const point& x, int radius, Graphics::color colour);

}  // namespace Graph
