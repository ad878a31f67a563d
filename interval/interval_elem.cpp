// Elementary functions of intervals. Monotone functions take the directed
// bound of each endpoint; the others split at their extrema or poles.
#include <limits>

#include "interval/chcw.hpp"
#include "interval/comparisons.hpp"
#include "interval/interval.hpp"
#include "interval/interval_constants.hpp"
#include "interval/recent_enclosures.hpp"
#include "platform/failure.hpp"

namespace Interval {

namespace {

using detail::inf;
using detail::whole;

using compare::above_zero;
using compare::below_zero;
using compare::generic_max;
using compare::is_zero;

// The angle atan2(p, q) of the point (q, p), rounded down and up.
double down(double p, double q) { return chcw::fatan_low(q, p); }
double up(double p, double q) { return chcw::fatan_high(q, p); }

}  // namespace

interval exp_I(interval a) {
  const double high = a.high == inf ? inf : chcw::fexp_high(a.high);
  return {a.low == -inf ? 0.0 : chcw::fexp_low(a.low), high};
}

interval log_I(interval a) {
  if (!above_zero(a.high)) throw Failure("log_I");
  const double high = chcw::flog_high(a.high);
  return {a.low <= 0.0 ? -inf : chcw::flog_low(a.low), high};
}

namespace {

interval cosine_enclosure(interval a) {
  double lo = 0.0, hi = 0.0;
  chcw::fcos_I(a.low, a.high, lo, hi);
  return {lo, hi};
}

interval sine_enclosure(interval a) {
  double lo = 0.0, hi = 0.0;
  chcw::fsin_I(a.low, a.high, lo, hi);
  return {lo, hi};
}

thread_local detail::recent_enclosures recent_cosines, recent_sines;

}  // namespace

interval cos_I(interval a) { return recent_cosines.find_or_compute(a, cosine_enclosure); }

interval sin_I(interval a) { return recent_sines.find_or_compute(a, sine_enclosure); }

// The tangent increases between its poles. The width test admits only
// intervals narrower than pi (any exact width above the double just below
// pi rounds up to pi_I.high), so at most one pole lies inside; the endpoint
// values then come out in the wrong order, except when the width is within
// rounding of pi and the two values nearly coincide. The cosine enclosure
// settles that case: a pole is a zero of the cosine.
interval tan_I(interval a) {
  const double reach = detail::two_pow_63();
  if (!(a.low >= -reach) || !(a.high <= reach)) return whole;
  const double w = chcw::fsub_high(a.high, a.low);
  if (!(w < pi_I().high)) return whole;
  const double lo = chcw::ftan_low(a.low);
  const double hi = chcw::ftan_high(a.high);
  if (!(lo <= hi)) return whole;
  const interval c = cos_I(a);
  if (c.low <= 0.0 && c.high >= 0.0) return whole;
  return {lo, hi};
}

interval acos_I(interval a) {
  if (!(a.low <= 1.0) || !(a.high >= -1.0)) throw Failure("acos_I");
  const double high = a.low > -1.0 ? chcw::facos_high(a.low) : pi_I().high;
  return {a.high < 1.0 ? chcw::facos_low(a.high) : 0.0, high};
}

interval asin_I(interval a) {
  if (!(a.low <= 1.0) || !(a.high >= -1.0)) throw Failure("asin_I");
  const double half_pi = detail::half_pi_I().high;
  const double high = a.high < 1.0 ? chcw::fasin_high(a.high) : half_pi;
  return {a.low > -1.0 ? chcw::fasin_low(a.low) : -half_pi, high};
}

interval atan_I(interval a) { return {chcw::fatan_low(1.0, a.low), chcw::fatan_high(1.0, a.high)}; }

namespace {

// The cases of atan2 shared by both forms: y wholly below or above the
// abscissa axis, or touching it from one side. Returns false for the cases
// where the forms differ (y = [0, 0] and y crossing 0).
bool atan2_one_side(interval y, interval x, interval& result) {
  const double yl = y.low, yh = y.high, xl = x.low, xh = x.high;
  const double pi_high = pi_I().high;
  if (below_zero(yh)) {
    if (!above_zero(xh)) result = {down(yh, xl), up(yl, xh)};
    else if (!below_zero(xl)) result = {down(yl, xl), up(yh, xh)};
    else result = {down(yh, xl), up(yh, xh)};
    return true;
  }
  if (above_zero(yl)) {
    if (!above_zero(xh)) result = {down(yh, xh), up(yl, xl)};
    else if (!below_zero(xl)) result = {down(yl, xh), up(yh, xl)};
    else result = {down(yl, xh), up(yl, xl)};
    return true;
  }
  if (is_zero(yl) && is_zero(yh)) return false;
  if (is_zero(yl)) {
    result = {!above_zero(xh) ? down(yh, xh) : 0.0, !below_zero(xl) ? up(yh, xl) : pi_high};
    return true;
  }
  if (is_zero(yh)) {
    result = {!below_zero(xl) ? down(yl, xl) : -pi_high, !above_zero(xh) ? up(yl, xh) : 0.0};
    return true;
  }
  return false;
}

}  // namespace

interval atan2_I_I(interval y, interval x) {
  const double pi_high = pi_I().high;
  // y touches the abscissa axis from below and x reaches left of 0: the
  // angles run from about -pi up to the points (x < 0, 0) on the axis, whose
  // angle is pi itself, so the upper bound is pi rounded up.
  if (is_zero(y.high) && below_zero(y.low) && below_zero(x.low)) return {-pi_high, pi_high};
  interval result{};
  if (atan2_one_side(y, x, result)) return result;
  if (is_zero(y.low) && is_zero(y.high)) {
    if (!above_zero(x.high) && is_zero(x.low)) throw Failure("atan2");
    if (!above_zero(x.high)) return pi_I();
    if (!below_zero(x.low)) return zero_I();
    return {0.0, pi_high};
  }
  if (!below_zero(x.low)) return {down(y.low, x.low), up(y.high, x.low)};
  return {-pi_high, pi_high};
}

interval atan2mod_I_I(interval y, interval x) {
  interval result{};
  if (atan2_one_side(y, x, result)) return result;
  const double pi_high = pi_I().high;
  if (is_zero(y.low) && is_zero(y.high)) {
    if (is_zero(x.low) && is_zero(x.high)) throw Failure("atan2mod_I_I");
    if (!below_zero(x.low)) return zero_I();
    if (!above_zero(x.high)) return pi_I();
    return {0.0, pi_high};
  }
  // An arc from the upper left corner through pi to the lower left corner.
  if (!above_zero(x.high)) {
    return {down(y.high, x.high), chcw::fadd_high(up(y.low, x.high), detail::two_pi_I().high)};
  }
  if (!below_zero(x.low)) return {down(y.low, x.low), up(y.high, x.low)};
  return {-pi_high, pi_high};
}

interval cosh_I(interval a) {
  if (a.high < 0.0) return {chcw::fcosh_low(a.high), chcw::fcosh_high(a.low)};
  if (a.low < 0.0) return {1.0, chcw::fcosh_high(generic_max(-a.low, a.high))};
  return {chcw::fcosh_low(a.low), chcw::fcosh_high(a.high)};
}

interval sinh_I(interval a) { return {chcw::fsinh_low(a.low), chcw::fsinh_high(a.high)}; }
interval tanh_I(interval a) { return {chcw::ftanh_low(a.low), chcw::ftanh_high(a.high)}; }

}  // namespace Interval
