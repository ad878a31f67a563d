#pragma once
// Best-first interval branch and bound: maximises f_x over the root box. The
// queue is ordered by the value of f_x at each box's midpoint; the best
// midpoint value seen is the pruning bound, and a box is bisected on its
// widest side while its enclosure f_X can still beat the bound and both its
// value width and its own width exceed the precisions.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "interval/interval.hpp"
#include "objective/func_interval.hpp"

namespace Talvix {

// What one search reads, filled by the start of talvix from the published
// cells; the tests fill it themselves.
struct search_settings {
  Func::point_function f_x;    // the objective, maximised
  Func::box_function f_X;      // its interval extension
  Interval::box initial_box;   // the root box
  double precisionx = 0.2;     // smallest widest side worth bisecting
  double precisionfx = 0.001;  // smallest value width worth bisecting
  bool disp_active = false;    // whether the search is shown
};

namespace B_and_b {

// A box with its enclosure, its midpoint and the value there.
struct record {
  Interval::box box;
  Interval::interval fx;
  point mid;
  double fmid;
};

struct midpoint_value {
  double fmid;
  point mid;
};

// What the search shows while it runs. It is called only when the settings'
// disp_active is set; `display` shows the picture with the best midpoint
// so far and answers how many extractions run before the next picture.
class search_view {
 public:
  virtual ~search_view() = default;
  virtual void init() = 0;
  virtual void add_box(const Interval::box& b, const point& mid) = 0;
  virtual void rem_box(const Interval::box& b) = 0;
  virtual void add_black(const Interval::box& b) = 0;
  virtual long display(const point& best_mid) = 0;
};

// Work done by one search, for the benchmarks.
struct search_counts {
  std::int64_t extractions = 0;  // boxes taken from the queue
  std::int64_t bisections = 0;   // boxes cut in two
};

// (high + low) / 2, also when high + low overflows.
double middle(Interval::interval side);

// f at the middle of every side.
midpoint_value estimatormid(const Func::point_function& f, const Interval::box& b);
// The same with the middle written into `mid`, whose storage is reused.
double estimatormid_into(const Func::point_function& f, const Interval::box& b, point& mid);

// The index of the widest side of b, the first one among equal widths (a
// side whose width is not a number is never the widest unless all are).
// Raises Invalid_argument for a box without sides.
size_t widest_side(const Interval::box& b);

// The two halves of b, cut at the middle of its widest side.
std::pair<Interval::box, Interval::box> cut_X(const Interval::box& b);

// Whether the middle of the widest side lies strictly between its bounds,
// so that each half of the cut is smaller than b.
bool can_cut(const Interval::box& b);

// Runs the whole search with `settings` and returns the best record found.
// Each improvement of the bound is reported on standard output as it happens.
record branch_and_bound(const search_settings& settings, search_view& view,
                        search_counts* counts = nullptr);

// The report of an improvement (ends with an empty line) and the final report.
void print_improvement(const record& r);
void print_final(const record& r);

}  // namespace B_and_b

}  // namespace Talvix
