// Order-related operations on intervals: absolute value, signs, integer
// hull, union, bound-wise extrema and the position of a number.
#include <cmath>

#include "interval/comparisons.hpp"
#include "interval/interval.hpp"

namespace Interval {

using compare::generic_max;
using compare::generic_min;

interval abs_I(interval a) {
  if (a.low >= 0.0) return a;
  if (a.high <= 0.0) return {-a.high, -a.low};
  return {0.0, generic_max(-a.low, a.high)};
}

namespace {
// -1, 0 or 1 under the ordered comparison, so NaN gives -1 and -0.0 gives 0.
double ordered_sign(double v) { return compare::ordered(v, 0.0); }
}  // namespace

interval sgn_I(interval a) { return {ordered_sign(a.low), ordered_sign(a.high)}; }

interval truncate_I(interval a) { return {std::floor(a.low), std::ceil(a.high)}; }

interval union_I_I(interval a, interval b) {
  return {generic_min(a.low, b.low), generic_max(a.high, b.high)};
}

interval max_I_I(interval a, interval b) {
  return {generic_max(a.low, b.low), generic_max(a.high, b.high)};
}

interval min_I_I(interval a, interval b) {
  return {generic_min(a.low, b.low), generic_min(a.high, b.high)};
}

int compare_I_f(interval a, double x) {
  if (a.high < x) return 1;
  if (a.low <= x) return 0;
  return -1;
}

}  // namespace Interval
