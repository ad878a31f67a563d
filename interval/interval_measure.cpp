// Widths of intervals and boxes. The box measures round widths and sums
// upward, so they never understate the exact values.
#include <cmath>

#include "interval/comparisons.hpp"
#include "interval/corrected.hpp"
#include "interval/interval.hpp"

namespace Interval {

using compare::generic_max;

double size_I(interval a) { return a.high - a.low; }

// Generic maximum: a NaN width replaces the running value, and the next
// number replaces a NaN.
double size_max_X(const box& b) {
  double m = 0.0;
  for (const interval& a : b) m = generic_max(m, chcw::corrected::sub_high(a.high, a.low));
  return m;
}

double size_mean_X(const box& b) {
  double s = 0.0;
  for (const interval& a : b) s = chcw::corrected::add_high(s, chcw::corrected::sub_high(a.high, a.low));
  return s / static_cast<double>(b.size());
}

double size_x(const std::vector<double>& p) {
  double m = 0.0;
  for (double v : p) m = generic_max(m, std::fabs(v));
  return m;
}

}  // namespace Interval
