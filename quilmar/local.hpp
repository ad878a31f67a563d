#pragma once
// The pieces of quilmar's local search: the wrap of a point into the box,
// the standard normal generator and the acceptance test of a worse
// candidate.
#include <cmath>

#include "platform/point.hpp"

namespace Quilmar {

// The box the search wraps its points into.
struct box_bounds {
  double lowbound;
  double highbound;
  double bound_width;  // highbound - lowbound
};

// Wraps every coordinate once, in place: above highbound it moves down by the
// width, below lowbound up by the width. The tests are strict, so a bound
// itself stays and a NaN coordinate stays NaN.
inline void wrap_into_box(point& x, const box_bounds& box) {
  for (double& xi : x) {
    if (xi > box.highbound) xi -= box.bound_width;
    else if (xi < box.lowbound) xi += box.bound_width;
  }
}

// The state of the polar method: every second call hands out the second
// deviate of the pair the call before computed. The pairing runs on across
// coordinates and steps for the whole run.
struct gauss_pairs {
  bool toggle = false;   // flips at every call
  double cached = 0.0;   // the deviate kept for the next call
};

// A standard normal deviate by Marsaglia's polar method, with `uniform()`
// drawing from [0, 1). A call that computes a pair draws u1 then u2 per
// attempt, with a = 2 u1 - 1 and b = 2 u2 - 1, s = b^2 + a^2, until
// 0 < s < 1; then w = sqrt(-2 ln(s) / s), a w is kept for the next call and
// b w is returned. A pair with s = 0 (u1 = u2 = 0.5) is drawn again as well:
// ln(0) / 0 would make both deviates NaN.
template <class Uniform>
double randgauss(gauss_pairs& g, Uniform&& uniform) {
  g.toggle = !g.toggle;
  if (!g.toggle) return g.cached;
  double a, b, s;
  do {
    a = 2.0 * uniform() - 1.0;
    b = 2.0 * uniform() - 1.0;
    s = b * b + a * a;
  } while (!(1.0 > s && s > 0.0));
  const double w = std::sqrt((-2.0 * std::log(s)) / s);
  g.cached = a * w;
  return b * w;
}

// Whether a candidate of value fy may replace the current value fx: the loss
// fx - fy must lie strictly below exp(-t). False when either side is NaN; a
// tie passes while exp(-t) > 0, and once exp(-t) underflows to 0 (t above
// about 745.13) only a strict gain does. From t = 746 on, e^-t < 2^-1076 is
// below half the least subnormal, so exp(-t) is 0 and is not computed: the
// library reaches 0 through its underflow path, which sets errno and costs
// more than the rest of a step, and every step of a long run would take it.
inline bool accept(double fx, double fy, double t) {
  const double threshold = t >= 746.0 ? 0.0 : std::exp(-t);
  return (fx - fy) < threshold;
}

}  // namespace Quilmar
