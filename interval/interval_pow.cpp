// Square root and powers of intervals. Each lower bound comes from a
// downward primitive and each upper bound from an upward one; the monotony
// of t^y in t (by the sign of y) and in y (by t < 1 or t >= 1) picks which
// bound of the operands goes where.
#include <cmath>
#include <limits>

#include "interval/chcw.hpp"
#include "interval/comparisons.hpp"
#include "interval/corrected.hpp"
#include "interval/fpu.hpp"
#include "interval/interval.hpp"
#include "platform/failure.hpp"

namespace Interval {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

using chcw::flog_pow_high;
using chcw::flog_pow_low;
using compare::above_zero;
using compare::below_zero;
using compare::generic_max;
using compare::generic_min;
using compare::is_zero;

// Power bounds of t >= 0 for an exponent enclosed by [e.low, e.high]:
// +inf maps to 0 below and to +inf above, which encloses inf^y for any y.
double pow_l(double t, interval e) {
  if (t == inf) return 0.0;
  return t < 1.0 ? flog_pow_low(t, e.high) : flog_pow_low(t, e.low);
}
double pow_h(double t, interval e) {
  if (t == inf) return inf;
  return t < 1.0 ? flog_pow_high(t, e.low) : flog_pow_high(t, e.high);
}

// The square of a finite t > 0 is one directed product: the power by
// squaring that flog_pow_low and flog_pow_high run for the exponent 2 forms
// the same product t×t rounded once in their direction. Other t (0, +inf,
// NaN) keep the power's own special results.
bool squares_as_product(long n, double t) { return n == 2 && t > 0.0 && t < inf; }

}  // namespace

interval float_i(long n) {
  // An integer below 2^53 in magnitude is a double, so both directions give
  // it; the rounded conversion reaches 2^53 only from beyond it.
  const double nearest = static_cast<double>(n);
  if (std::fabs(nearest) < 0x1p53) return {nearest, nearest};
  const double high = chcw::ffloat_high(n);
  return {chcw::ffloat_low(n), high};
}

interval sqrt_I(interval a) {
  if (a.high < 0.0) throw Failure("sqrt_I");
  const double high = chcw::corrected::sqrt_high(a.high);
  return {a.low < 0.0 ? 0.0 : chcw::corrected::sqrt_low(a.low), high};
}

interval pow_I_i(interval a, long n) {
  const bool even = n % 2 == 0;
  const interval e = float_i(n);
  const auto lo = [&](double t) {
    return squares_as_product(n, t) ? chcw::corrected::mul_low(t, t) : pow_l(t, e);
  };
  const auto hi = [&](double t) {
    return squares_as_product(n, t) ? chcw::corrected::mul_high(t, t) : pow_h(t, e);
  };
  if (n == 0) {
    if (a.low == 0.0 && a.high == 0.0) throw Failure("pow_I_i");
    return one_I();
  }
  if (below_zero(a.high)) {
    if (even) return n > 0 ? interval{lo(-a.high), hi(-a.low)} : interval{lo(-a.low), hi(-a.high)};
    return n > 0 ? interval{-hi(-a.low), -lo(-a.high)} : interval{-hi(-a.high), -lo(-a.low)};
  }
  if (above_zero(a.low)) {
    return n > 0 ? interval{lo(a.low), hi(a.high)} : interval{lo(a.high), hi(a.low)};
  }
  // a contains 0.
  const bool zero_I_arg = is_zero(a.low) && is_zero(a.high);
  const double m = generic_max(-a.low, a.high);
  if (even && n > 0) return zero_I_arg ? zero_I() : interval{0.0, hi(m)};
  if (even) {
    if (zero_I_arg) throw Failure("pow_I_i");
    return {lo(m), inf};
  }
  if (n > 0) {
    return {is_zero(a.low) ? 0.0 : -hi(-a.low), is_zero(a.high) ? 0.0 : hi(a.high)};
  }
  if (is_zero(a.low)) {
    if (is_zero(a.high)) throw Failure("pow_I_i");
    return {lo(a.high), inf};
  }
  return is_zero(a.high) ? interval{-inf, -lo(-a.low)} : interval{-inf, inf};
}

interval pow_I_f(interval a, double y) {
  const interval e{y, y};
  const auto lo = [&](double t) { return pow_l(t, e); };
  const auto hi = [&](double t) { return pow_h(t, e); };
  const bool integer = y == std::floor(y);
  const bool even = chcw::fprem(y, 2.0) == 0.0;
  const bool positive = above_zero(y);
  if (is_zero(y)) {
    if (a.low == 0.0 && a.high == 0.0) throw Failure("**$.");
    return one_I();
  }
  if (below_zero(a.high)) {
    if (!integer) throw Failure("**$.");
    if (positive) {
      return even ? interval{flog_pow_low(-a.high, y), hi(-a.low)}
                  : interval{-hi(-a.low), -flog_pow_low(-a.high, y)};
    }
    return even ? interval{lo(-a.low), flog_pow_high(-a.high, y)}
                : interval{-flog_pow_high(-a.high, y), -lo(-a.low)};
  }
  if (above_zero(a.low)) {
    return positive ? interval{flog_pow_low(a.low, y), hi(a.high)}
                    : interval{lo(a.high), flog_pow_high(a.low, y)};
  }
  // a contains 0; a non-integer power leaves its negative part out.
  const bool low_zero = is_zero(a.low);
  const bool high_zero = is_zero(a.high);
  const double m = generic_max(-a.low, a.high);
  if (positive) {
    if (!integer) return {0.0, high_zero ? 0.0 : hi(a.high)};
    if (!even) return {low_zero ? 0.0 : -hi(-a.low), high_zero ? 0.0 : hi(a.high)};
    return low_zero && high_zero ? zero_I() : interval{0.0, hi(m)};
  }
  if (!integer) {
    if (high_zero) throw Failure("**$.");
    return {lo(a.high), inf};
  }
  if (!even) {
    if (low_zero) {
      if (high_zero) throw Failure("**$.");
      return {lo(a.high), inf};
    }
    return high_zero ? interval{-inf, -lo(-a.low)} : interval{-inf, inf};
  }
  if (low_zero && high_zero) throw Failure("**$.");
  return {lo(m), inf};
}

// Only the part of a at or above 0 is used.
interval pow_I_I(interval a, interval b) {
  using Fpu::fpow_high;
  using Fpu::fpow_low;
  if (a.high < 0.0) throw Failure("**$");
  if (a.high == 0.0) {
    if (b.high <= 0.0) throw Failure("**$");
    return zero_I();
  }
  const double c = 0.0 >= a.low ? 0.0 : a.low;
  // Upper bound at the top of the base, over exponents of one sign or both.
  const auto top_high = [&] { return a.high < 1.0 ? fpow_high(a.high, b.low) : fpow_high(a.high, b.high); };
  const auto top_low = [&] { return a.high < 1.0 ? fpow_low(a.high, b.high) : fpow_low(a.high, b.low); };
  if (c == 0.0) {
    if (b.low >= 0.0) return {b.high == 0.0 ? 1.0 : 0.0, top_high()};
    if (b.high <= 0.0) return {top_low(), inf};
    return {0.0, inf};
  }
  if (b.low >= 0.0) return {c < 1.0 ? fpow_low(c, b.high) : fpow_low(c, b.low), top_high()};
  if (b.high <= 0.0) return {top_low(), c < 1.0 ? fpow_high(c, b.low) : fpow_high(c, b.high)};
  if (a.high < 1.0) return {fpow_low(c, b.high), fpow_high(c, b.low)};
  if (1.0 < c) return {fpow_low(a.high, b.low), fpow_high(a.high, b.high)};
  return {generic_min(fpow_low(c, b.high), fpow_low(a.high, b.low)),
          generic_max(fpow_high(c, b.low), fpow_high(a.high, b.high))};
}

interval pow_f_I(double x, interval b) {
  if (x == 0.0 && b.high > 0.0) return zero_I();
  if (x < 0.0 || x == 0.0) throw Failure("**.$");
  if (x == 1.0) return one_I();
  if (x < 1.0) {
    return {b.high == inf ? 0.0 : flog_pow_low(x, b.high), b.low == -inf ? inf : flog_pow_high(x, b.low)};
  }
  return {b.low == -inf ? 0.0 : flog_pow_low(x, b.low), b.high == inf ? inf : flog_pow_high(x, b.high)};
}

}  // namespace Interval
