#pragma once
// quilmar's search: from a random start point, every step moves a copy of
// the current point by a Gaussian step of length d in every coordinate, wraps
// it into the box, and keeps it when it is better or when `accept` lets a
// worse one through; d is multiplied by ddep and the exponent t grows by inct
// at every step. The loop has no end of its own.
#include <functional>

#include "platform/point.hpp"
#include "quilmar/local.hpp"

namespace Quilmar {

// The settings the search reads, published once by the start-up.
struct search_settings {
  long dim = 2;
  box_bounds box{-20.0, 20.0, 40.0};
  long stepgen = 100;  // a report every stepgen steps, >= 1
  double inct = 0.1;   // growth of t per step
  double dep = 5.0;    // the first step length before its first product by ddep
  double ddep = 1.0;   // factor of the step length at every step
  bool disp_active = false;
};

// Where the search shows itself: the window and the reports.
class search_view {
 public:
  virtual ~search_view() = default;
  // The colour map and the user's first answer (ignored).
  virtual void init() = 0;
  // The picture of the current point x and the candidate y, then the user's
  // answer: the number of steps until the next picture, before the rule
  // that turns an answer n > 1 into 10 n.
  virtual long picture(const point& x, const point& y) = 0;
  // The current point and its value.
  virtual void report(const point& x, double fx) = 0;
};

using objective = std::function<double(const point&)>;

// The search with its state; `uniform()` draws from [0, 1) (the process's
// generator in the program, a scripted source in the tests).
template <class Uniform>
class search {
 public:
  search(const search_settings& settings, objective f, Uniform uniform, search_view& view)
      : settings_(settings), f_(std::move(f)), uniform_(std::move(uniform)), view_(view) {}

  // Everything before the loop: the start point, each coordinate
  // u * bound_width + lowbound in order; its value, taken before the wrap;
  // t = 0 and d = dep; the wrap; the window when it is on.
  void begin() {
    x_.resize(static_cast<std::size_t>(settings_.dim));
    for (double& xi : x_) xi = uniform_() * settings_.box.bound_width + settings_.box.lowbound;
    fx_ = f_(x_);
    t_ = 0.0;
    d_ = settings_.dep;
    wrap_into_box(x_, settings_.box);
    if (settings_.disp_active) view_.init();
    display_countdown_ = 1;
    report_countdown_ = settings_.stepgen;
  }

  // One step of the loop, in this order: countdowns, step length, candidate,
  // picture, report, evaluation, acceptance, t.
  void step() {
    // The step counter k matters only through k mod stepgen = 0, which a
    // countdown from stepgen tracks without ever growing; the display's
    // countdown is read only when the display is on, so it only moves then.
    // Neither can overflow however long the run.
    if (settings_.disp_active) --display_countdown_;
    const bool report_due = --report_countdown_ == 0;
    if (report_due) report_countdown_ = settings_.stepgen;

    d_ *= settings_.ddep;

    y_ = x_;
    for (double& yi : y_) yi += randgauss(gauss_, uniform_) * d_;
    wrap_into_box(y_, settings_.box);

    if (settings_.disp_active && display_countdown_ == 0) {
      const long n = view_.picture(x_, y_);
      display_countdown_ = n > 1 ? 10 * n : n;
    }

    if (report_due) view_.report(x_, fx_);

    const double fy = f_(y_);
    if (fy > fx_ || accept(fx_, fy, t_)) {
      x_ = y_;
      fx_ = fy;
    }

    t_ += settings_.inct;
  }

  const point& current() const { return x_; }
  double current_value() const { return fx_; }
  double step_length() const { return d_; }
  double exponent() const { return t_; }

 private:
  search_settings settings_;
  objective f_;
  Uniform uniform_;
  search_view& view_;
  gauss_pairs gauss_;
  point x_, y_;             // the current point and the candidate
  double fx_ = 0.0;         // f_x of the current point
  double d_ = 0.0;          // the step length
  double t_ = 0.0;          // the acceptance exponent
  long display_countdown_ = 1;
  long report_countdown_ = 1;
};

}  // namespace Quilmar
