/*
 * Keeps the branch-and-bound boxes in three file-scope collections ordered by compare, which the
 * add and remove functions edit and display reads. display first restores the clean colour map
 * with reset, then outlines each queued box with a disc at its recorded midpoint, fills each
 * discarded box black, marks the best midpoint in red and blocks in wait for the user's answer.
 * The midpoint map only grows: rem_box leaves its entry.
 */
#include "display/graph_boxes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/failure.hpp"

namespace Graph {
namespace {

box_set queued;
box_set discarded;
midpoint_map midpoints;

int compare_bound(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // None of <, > and == held, so at least one bound is NaN: a NaN a against a number b gives 0 - 1
  // = -1, and two NaNs give 0.
  return std::isnan(b) - std::isnan(a);  // NaN below every number, equal to itself
}

// The pixel rectangle of a box's first two coordinates.
struct pixel_rect {
  int x0, y0, x1, y1;
};
pixel_rect rect_of(const Interval::box& b) {
  if (b.size() < 2) throw Invalid_argument("index out of bounds");
  // to_pixel keeps every corner within -16..516, so the width and height that display takes as
  // differences cannot overflow.
  return {to_pixel(b[0].low), to_pixel(b[1].low), to_pixel(b[0].high), to_pixel(b[1].high)};
}

}  // namespace

int compare(const Interval::box& a, const Interval::box& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (int c = compare_bound(a[i].low, b[i].low)) return c;
    if (int c = compare_bound(a[i].high, b[i].high)) return c;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

const box_set& queued_boxes() { return queued; }
const box_set& black_boxes() { return discarded; }
const midpoint_map& box_midpoints() { return midpoints; }

void add_box(const Interval::box& b, const point& mid) {
  queued.insert(b);
  // An equal box, under compare, keeps its key but takes the newer midpoint.
  midpoints.insert_or_assign(b, mid);
}
void rem_box(const Interval::box& b) { queued.erase(b); }
void add_black(const Interval::box& b) { discarded.insert(b); }
void rem_black(const Interval::box& b) { discarded.erase(b); }

long display(const point& best_mid) {
  // The marks reach only the window, because show_map leaves the off-screen copy unremembered, so
  // copying it back erases every earlier picture.
  reset();
  Graphics::set_line_width(3);
  for (const Interval::box& b : queued) {
    const pixel_rect r = rect_of(b);
    Graphics::set_color(Graphics::black);
    Graphics::draw_rect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    Graphics::set_color(Graphics::white);
    // add_box records a midpoint for each box it queues, so at() finds one here; mark draws in the
    // white just set and skips a midpoint outside the window.
    mark(midpoints.at(b), 5);
  }
  Graphics::set_color(Graphics::black);
  // Drawn after the outlines, so a box that is both queued and discarded is covered, disc
  // included.
  for (const Interval::box& b : discarded) {
    const pixel_rect r = rect_of(b);
    Graphics::fill_rect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  }
  Graphics::set_color(Graphics::red);
  mark(best_mid, 5);
  return wait();
}

}  // namespace Graph
