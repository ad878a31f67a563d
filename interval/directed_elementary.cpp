// Square root, logarithm, exponential, power, arc functions, expm1 and the
// hyperbolic functions, each with a lower bound, an upper bound and a
// nearest value, computed in extended precision on the x87 unit. A step that
// enters the result with a negative sign is rounded the opposite way to the
// result; the double-level forms round to double once, at the end.
#include <cmath>
#include <cstdint>
#include <limits>

#include "interval/chcw.hpp"
#include "interval/directed.hpp"

namespace chcw {

using detail::down;
using detail::opposite;
using detail::restore_nearest;
using detail::set_direction;
using detail::under;
using detail::up;
using detail::widen;

namespace {

// The window of expm1 (the doubles nearest to -0.6 and 0.6).
constexpr double expm1_window_low = -0.6;
constexpr double expm1_window_high = 0.6;

constexpr std::uint16_t nearest = 0;  // no direction: no widening

// 2^f - 1 for abs(f) <= 1; for a bound, widened unless exact (f = 0).
extended two_pow_minus_1(extended f, std::uint16_t dir) {
  const extended m = x87::two_pow_minus_1(f);
  return dir == nearest || f == 0 ? m : widen(m, dir);
}

// (2^f - 1 + 1) * 2^n for an integer n and abs(f) <= 1.
extended scaled(extended f, extended n, std::uint16_t dir) {
  return x87::scale(x87::add(two_pow_minus_1(f, dir), 1.0L), n);
}

// An infinite exponent t gives the overflow (or underflow) of the mode in
// force instead of the NaN of inf - inf.
extended pow2_of_infinite(extended t) {
  constexpr extended largest = std::numeric_limits<extended>::max();
  constexpr extended smallest = std::numeric_limits<extended>::denorm_min();
  return t > 0 ? x87::mul(largest, 2.0L) : x87::mul(smallest, 0.5L);
}

// 2^t with n the integer nearest t in the mode in force (floor when
// rounding down, ceiling when rounding up), so that abs(t - n) <= 1.
extended pow2_in_mode(extended t, std::uint16_t dir) {
  if (t == infinity || t == neg_infinity) return pow2_of_infinite(t);
  const extended n = x87::round_to_integer(t);
  return scaled(x87::sub(t, n), n, dir);
}

// log2 e loaded toward the side that keeps x * log2 e on the side of the
// result: in the result's direction for x >= 0, the opposite one otherwise
// (NaN included). Leaves the result's direction in force.
extended log2_e_for(extended x, std::uint16_t dir) {
  if (x >= 0) {
    set_direction(dir);
    return x87::log2_e();
  }
  set_direction(opposite(dir));
  const extended l = x87::log2_e();
  set_direction(dir);
  return l;
}

extended exp_directed(extended x, std::uint16_t dir) {
  if (x == infinity) return infinity;
  if (x == neg_infinity) return 0.0L;
  const extended l = log2_e_for(x, dir);
  const extended r = pow2_in_mode(x87::mul(x, l), dir);
  restore_nearest();
  return r;
}

extended pow_directed(extended x, extended y, std::uint16_t dir) {
  // y log2 x in the direction; its nearest integer in round-to-nearest; the
  // rest of 2^t back in the direction.
  // The logarithm of a power of two is exact; any other t is widened.
  set_direction(dir);
  int exponent = 0;
  const bool power_of_two = std::frexp(x, &exponent) == 0.5L;
  extended t = x87::y_log2_x(y, x);
  if (!power_of_two) t = widen(t, dir);
  if (t == infinity || t == neg_infinity) {
    const extended r = pow2_of_infinite(t);
    restore_nearest();
    return r;
  }
  restore_nearest();
  const extended n = x87::round_to_integer(t);
  set_direction(dir);
  const extended r = scaled(x87::sub(t, n), n, dir);
  restore_nearest();
  return r;
}

// ln x = ln 2 * log2 x. The constant is rounded in the result's direction
// where log2 x >= 0 and the other way where it is negative, so that the
// product errs on the result's side; ln 1 = 0 is the one exact result.
extended log_directed(extended x, std::uint16_t dir) {
  set_direction(x >= 1 ? dir : opposite(dir));
  const extended l = x87::ln_2();
  set_direction(dir);
  const extended r = x87::y_log2_x(l, x);
  restore_nearest();
  return r == 0 ? r : widen(r, dir);
}

// The angle of (x, y) in the direction; only the zero angle is exact.
extended atan2_directed(extended y, extended x, std::uint16_t dir) {
  const extended r = x87::atan2(y, x);
  return r == 0 ? r : widen(r, dir);
}

// acos x = 2 atan2(1, sqrt((1 + x) / (1 - x))). The arc tangent falls as the
// root grows, so the root and everything under it except 1 - x round
// against the result.
extended acos_directed(extended x, std::uint16_t dir) {
  set_direction(dir);
  extended below = x87::sub(1.0L, x);
  // Rounding down makes 1 - 1 the zero -0, which would turn the quotient
  // into -inf and the root into NaN; the limit x -> 1 is from below.
  if (below == 0) below = 0.0L;
  set_direction(opposite(dir));
  const extended root = x87::sqrt(x87::div(x87::add(1.0L, x), below));
  set_direction(dir);
  const extended half = atan2_directed(1.0L, root, dir);
  const extended r = x87::add(half, half);
  restore_nearest();
  return r;
}

// asin x = atan2(x, sqrt(1 - x*x)). For x > 0 the angle falls as the root
// grows, for x <= 0 it rises, which fixes the side of the root.
extended asin_directed(extended x, std::uint16_t dir) {
  const std::uint16_t square_dir = (x > 0) == (dir == down) ? down : up;
  set_direction(square_dir);
  const extended square = x87::mul(x, x);
  set_direction(opposite(square_dir));
  const extended root = x87::sqrt(x87::sub(1.0L, square));
  set_direction(dir);
  const extended r = atan2_directed(x, root, dir);
  restore_nearest();
  return r;
}

extended expm1_directed(extended x, std::uint16_t dir) {
  if (!(x < expm1_window_low) && !(x > expm1_window_high)) {
    const extended l = log2_e_for(x, dir);
    const extended r = two_pow_minus_1(x87::mul(x, l), dir);
    restore_nearest();
    return r;
  }
  if (x == infinity) return infinity;
  if (x == neg_infinity) return -1.0L;
  const extended e = exp_directed(x, dir);
  return under(dir, [&] { return x87::sub(e, 1.0L); });
}

}  // namespace

// ---- Square root ---------------------------------------------------------
extended fsqrt_l(extended x) { return x87::sqrt(x); }
extended fsqrt_low_l(extended x) {
  return under(down, [&] { return x87::sqrt(x); });
}
extended fsqrt_high_l(extended x) {
  return under(up, [&] { return x87::sqrt(x); });
}

// ---- Logarithm: ln 2 * log2 x --------------------------------------------
extended flog_l(extended x) { return x87::y_log2_x(x87::ln_2(), x); }
extended flog_low_l(extended x) { return log_directed(x, down); }
extended flog_high_l(extended x) { return log_directed(x, up); }

// ---- Exponential ---------------------------------------------------------
extended fexp_l(extended x) {
  if (x == infinity) return infinity;
  if (x == neg_infinity) return 0.0L;
  return pow2_in_mode(x87::mul(x, x87::log2_e()), nearest);
}
extended fexp_low_l(extended x) { return exp_directed(x, down); }
extended fexp_high_l(extended x) { return exp_directed(x, up); }

// ---- Power x^y = 2^(y log2 x), x > 0 -------------------------------------
extended flog_pow_l(extended x, extended y) {
  return pow2_in_mode(x87::y_log2_x(y, x), nearest);
}
extended flog_pow_low_l(extended x, extended y) { return pow_directed(x, y, down); }
extended flog_pow_high_l(extended x, extended y) { return pow_directed(x, y, up); }

// ---- Arc cosine, arc sine, arc tangent -----------------------------------
extended facos_l(extended x) {
  const extended root = x87::sqrt(x87::div(x87::add(1.0L, x), x87::sub(1.0L, x)));
  const extended half = x87::atan2(1.0L, root);
  return x87::add(half, half);
}
extended facos_low_l(extended x) { return acos_directed(x, down); }
extended facos_high_l(extended x) { return acos_directed(x, up); }

extended fasin_l(extended x) {
  return x87::atan2(x, x87::sqrt(x87::sub(1.0L, x87::mul(x, x))));
}
extended fasin_low_l(extended x) { return asin_directed(x, down); }
extended fasin_high_l(extended x) { return asin_directed(x, up); }

extended fatan_l(extended x, extended y) { return x87::atan2(y, x); }
extended fatan_low_l(extended x, extended y) {
  return under(down, [&] { return atan2_directed(y, x, down); });
}
extended fatan_high_l(extended x, extended y) {
  return under(up, [&] { return atan2_directed(y, x, up); });
}

// ---- expm1: F2XM1 directly in the window, e^x - 1 outside ----------------
extended fexm1_l(extended x) {
  if (!(x < expm1_window_low) && !(x > expm1_window_high)) {
    return x87::two_pow_minus_1(x87::mul(x, x87::log2_e()));
  }
  if (x == infinity) return infinity;
  if (x == neg_infinity) return -1.0L;
  return x87::sub(fexp_l(x), 1.0L);
}
extended fexm1_low_l(extended x) { return expm1_directed(x, down); }
extended fexm1_high_l(extended x) { return expm1_directed(x, up); }

// ---- Hyperbolic cosine: (e^x + e^-x) / 2, the lower bound at least 1 ------
extended fcosh_l(extended x) {
  if (x == infinity || x == neg_infinity) return infinity;
  return x87::div(x87::add(fexp_l(x), fexp_l(-x)), 2.0L);
}
extended fcosh_low_l(extended x) {
  if (x == infinity || x == neg_infinity) return infinity;
  const extended c = fdiv_low_l(fadd_low_l(fexp_low_l(x), fexp_low_l(-x)), 2.0L);
  return 1.0L > c ? 1.0L : c;
}
extended fcosh_high_l(extended x) {
  if (x == infinity || x == neg_infinity) return infinity;
  return fdiv_high_l(fadd_high_l(fexp_high_l(x), fexp_high_l(-x)), 2.0L);
}

// ---- Hyperbolic sine: sinh t = -expm1(-2t) / (2 e^-t) for t >= 0 ---------
extended fsinh_l(extended x) {
  if (x == infinity || x == neg_infinity) return x;
  if (x < 0) {
    const extended e = fexp_l(x);
    return -x87::div(-fexm1_l(x87::add(x, x)), x87::add(e, e));
  }
  const extended e = fexp_l(-x);
  return x87::div(-fexm1_l(x87::mul(-2.0L, x)), x87::add(e, e));
}
extended fsinh_low_l(extended x) {
  if (x == infinity || x == neg_infinity) return x;
  if (x < 0) return -fsinh_high_l(-x);
  const extended m = fexm1_high_l(fmul_high_l(-2.0L, x));
  const extended d = fmul_high_l(2.0L, fexp_high_l(-x));
  return fdiv_low_l(-m, d);
}
extended fsinh_high_l(extended x) {
  if (x == infinity || x == neg_infinity) return x;
  if (x < 0) return -fsinh_low_l(-x);
  const extended m = fexm1_low_l(fmul_low_l(-2.0L, x));
  const extended d = fmul_low_l(2.0L, fexp_low_l(-x));
  return fdiv_high_l(-m, d);
}

// ---- Hyperbolic tangent: tanh x = -m / (m + 2), m = expm1(-2x) -----------
extended ftanh_l(extended x) {
  if (x == infinity) return 1.0L;
  if (x == neg_infinity) return -1.0L;
  const extended m = fexm1_l(-x87::mul(2.0L, x));
  if (m == infinity) return -1.0L;
  return x87::div(-m, x87::add(m, 2.0L));
}
// -m / (m + 2) falls as m grows, so m is taken from above. The denominator
// rounds up when the numerator -m is positive and down when it is negative,
// so that the quotient's magnitude errs toward the lower side either way.
extended ftanh_low_l(extended x) {
  if (x == infinity) return 1.0L;
  if (x == neg_infinity) return -1.0L;
  const extended m = fexm1_high_l(fmul_high_l(-2.0L, x));
  if (m == infinity) return -1.0L;
  const extended d = m < 0 ? fadd_high_l(m, 2.0L) : fadd_low_l(m, 2.0L);
  return fdiv_low_l(-m, d);
}
extended ftanh_high_l(extended x) { return -ftanh_low_l(-x); }

// ---- Double-level forms: one rounding to double, in the bound's direction -
#define CHCW_DOUBLE_FORMS(name)                                              \
  double name(double x) { return x87::to_double(name##_l(x)); }             \
  double name##_low(double x) { return to_low(name##_low_l(x)); }           \
  double name##_high(double x) { return to_high(name##_high_l(x)); }
CHCW_DOUBLE_FORMS(fsqrt)
CHCW_DOUBLE_FORMS(flog)
CHCW_DOUBLE_FORMS(fexp)
CHCW_DOUBLE_FORMS(facos)
CHCW_DOUBLE_FORMS(fasin)
CHCW_DOUBLE_FORMS(fcosh)
CHCW_DOUBLE_FORMS(fsinh)
CHCW_DOUBLE_FORMS(ftanh)
#undef CHCW_DOUBLE_FORMS

double flog_pow(double x, double y) { return x87::to_double(flog_pow_l(x, y)); }
double flog_pow_low(double x, double y) { return to_low(flog_pow_low_l(x, y)); }
double flog_pow_high(double x, double y) { return to_high(flog_pow_high_l(x, y)); }
double fatan(double x, double y) { return x87::to_double(fatan_l(x, y)); }
double fatan_low(double x, double y) { return to_low(fatan_low_l(x, y)); }
double fatan_high(double x, double y) { return to_high(fatan_high_l(x, y)); }

}  // namespace chcw
