// Square root, logarithm, exponential, power, arc functions, expm1 and the
// hyperbolic functions, each with a lower bound, an upper bound and a
// nearest value, computed in extended precision on the x87 unit. A step that
// enters the result with a negative sign is rounded the opposite way to the
// result; the double-level forms round to double once, at the end.
#include <bit>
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

// The bounds below leave their direction in force (or return a value that
// every rounding keeps, such as an infinity or 0), so that the caller can
// round the result to double in the same direction before restoring
// round-to-nearest, with no second switch.

extended exp_in(extended x, std::uint16_t dir) {
  if (x == infinity) return infinity;
  if (x == neg_infinity) return 0.0L;
  const extended l = log2_e_for(x, dir);
  return pow2_in_mode(x87::mul(x, l), dir);
}

// Integer exponents up to this size go by repeated squaring: the bound's
// relative error stays below abs(n) extended units, far inside a double's.
constexpr extended largest_squared_exponent = 64;

// x^n by squaring, every product rounded in the mode in force: with x > 0
// all factors are positive and each rounding keeps the side of the mode.
extended power_by_squaring(extended x, std::int64_t n) {
  extended result = 1.0L;
  for (;;) {
    if (n & 1) result = x87::mul(result, x);
    n >>= 1;
    if (n == 0) return result;
    x = x87::mul(x, x);
  }
}

// x^n for finite x > 0 and an integer n: x^-n is 1 / x^n with x^n bounded
// on the other side.
extended integer_power(extended x, extended y, std::uint16_t dir) {
  const std::int64_t n = x87::to_int64(y);  // exact: y is an integer
  if (n >= 0) {
    set_direction(dir);
    return power_by_squaring(x, n);
  }
  set_direction(opposite(dir));
  const extended p = power_by_squaring(x, -n);
  set_direction(dir);
  return x87::div(1.0L, p);
}

// A positive significand with a single bit set: a power of two.
bool is_power_of_two(extended x) {
  const detail::extended_bits b = detail::bits_of(x);
  return (b.sign_exponent & detail::sign_bit) == 0 &&
         (b.sign_exponent & detail::exponent_field) != detail::exponent_field &&
         std::has_single_bit(b.significand);
}

extended pow_in(extended x, extended y, std::uint16_t dir) {
  // FRNDINT leaves integers alone in every rounding mode.
  if (x > 0 && x < infinity && x87::round_to_integer(y) == y && y >= -largest_squared_exponent &&
      y <= largest_squared_exponent) {
    return integer_power(x, y, dir);
  }
  // t = y log2 x and then 2^t, all in the direction. The logarithm of a
  // power of two is exact; any other t is widened. t is split at its floor
  // (or ceiling) n, so that t - n, exact, lies within the domain of F2XM1.
  set_direction(dir);
  const bool power_of_two = is_power_of_two(x);
  extended t = x87::y_log2_x(y, x);
  if (!power_of_two) t = widen(t, dir);
  return pow2_in_mode(t, dir);
}

// ln x = ln 2 * log2 x. The constant is rounded in the result's direction
// where log2 x >= 0 and the other way where it is negative, so that the
// product errs on the result's side; ln 1 = 0 is the one exact result.
extended log_in(extended x, std::uint16_t dir) {
  set_direction(x >= 1 ? dir : opposite(dir));
  const extended l = x87::ln_2();
  set_direction(dir);
  const extended r = x87::y_log2_x(l, x);
  return r == 0 ? r : widen(r, dir);
}

extended sqrt_in(extended x, std::uint16_t dir) {
  set_direction(dir);
  return x87::sqrt(x);
}

// The angle of (x, y) in the direction in force; only the zero angle is
// exact.
extended atan2_directed(extended y, extended x, std::uint16_t dir) {
  const extended r = x87::atan2(y, x);
  return r == 0 ? r : widen(r, dir);
}

extended atan_in(extended x, extended y, std::uint16_t dir) {
  set_direction(dir);
  return atan2_directed(y, x, dir);
}

// acos x = 2 atan2(1, sqrt((1 + x) / (1 - x))). The arc tangent falls as the
// root grows, so the root and everything under it except 1 - x round
// against the result.
extended acos_in(extended x, std::uint16_t dir) {
  set_direction(dir);
  extended below = x87::sub(1.0L, x);
  // Rounding down makes 1 - 1 the zero -0, which would turn the quotient
  // into -inf and the root into NaN; the limit x -> 1 is from below.
  if (below == 0) below = 0.0L;
  set_direction(opposite(dir));
  const extended root = x87::sqrt(x87::div(x87::add(1.0L, x), below));
  set_direction(dir);
  const extended half = atan2_directed(1.0L, root, dir);
  return x87::add(half, half);
}

// asin x = atan2(x, sqrt(1 - x*x)). For x > 0 the angle falls as the root
// grows, for x <= 0 it rises, which fixes the side of the root.
//
// The radicand is taken as (1 - x)(1 + x): 1 - x*x cancels near abs(x) = 1
// and its rounded square costs up to 2^13 ulps of the angle there. On
// [-1, 1] both factors are >= 0, so rounding each factor and the product
// toward the side of the root keeps the bound. The factor that cancels is
// exact (Sterbenz: 1 - x for x in [1/2, 1], 1 + x for x in [-1, -1/2]); for
// a double x with abs(x) >= 2^-11 both are exact, as x has no bit below
// 2^-63 and the factors are at most 2. Beyond [-1, 1] the product is negative
// and the root NaN, as before.
extended asin_in(extended x, std::uint16_t dir) {
  set_direction((x > 0) == (dir == down) ? up : down);
  const extended root = x87::sqrt(x87::mul(x87::sub(1.0L, x), x87::add(1.0L, x)));
  set_direction(dir);
  return atan2_directed(x, root, dir);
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
  const extended r = x87::sub(exp_in(x, dir), 1.0L);
  restore_nearest();
  return r;
}

// A bound computed with its direction left in force, returned with
// round-to-nearest restored: as it is, or rounded to double in the same
// direction first.
extended finish(extended r) {
  restore_nearest();
  return r;
}
double finish_double(extended r) {
  const double d = x87::to_double(r);
  restore_nearest();
  return d;
}

}  // namespace

// The directed forms of a family whose bound leaves its direction in force:
// the double-level ones round to double before round-to-nearest returns.
#define CHCW_BOUNDS(name, bound)                                                  \
  extended name##_low_l(extended x) { return finish(bound(x, down)); }           \
  extended name##_high_l(extended x) { return finish(bound(x, up)); }            \
  double name##_low(double x) { return finish_double(bound(x, down)); }          \
  double name##_high(double x) { return finish_double(bound(x, up)); }

// ---- Square root ---------------------------------------------------------
extended fsqrt_l(extended x) { return x87::sqrt(x); }
CHCW_BOUNDS(fsqrt, sqrt_in)

// ---- Logarithm: ln 2 * log2 x --------------------------------------------
extended flog_l(extended x) { return x87::y_log2_x(x87::ln_2(), x); }
CHCW_BOUNDS(flog, log_in)

// ---- Exponential ---------------------------------------------------------
extended fexp_l(extended x) {
  if (x == infinity) return infinity;
  if (x == neg_infinity) return 0.0L;
  return pow2_in_mode(x87::mul(x, x87::log2_e()), nearest);
}
CHCW_BOUNDS(fexp, exp_in)

// ---- Power x^y = 2^(y log2 x), x > 0 -------------------------------------
extended flog_pow_l(extended x, extended y) {
  return pow2_in_mode(x87::y_log2_x(y, x), nearest);
}
extended flog_pow_low_l(extended x, extended y) { return finish(pow_in(x, y, down)); }
extended flog_pow_high_l(extended x, extended y) { return finish(pow_in(x, y, up)); }
double flog_pow_low(double x, double y) { return finish_double(pow_in(x, y, down)); }
double flog_pow_high(double x, double y) { return finish_double(pow_in(x, y, up)); }

// ---- Arc cosine, arc sine, arc tangent -----------------------------------
extended facos_l(extended x) {
  const extended root = x87::sqrt(x87::div(x87::add(1.0L, x), x87::sub(1.0L, x)));
  const extended half = x87::atan2(1.0L, root);
  return x87::add(half, half);
}
CHCW_BOUNDS(facos, acos_in)

extended fasin_l(extended x) {
  return x87::atan2(x, x87::sqrt(x87::sub(1.0L, x87::mul(x, x))));
}
CHCW_BOUNDS(fasin, asin_in)

extended fatan_l(extended x, extended y) { return x87::atan2(y, x); }
extended fatan_low_l(extended x, extended y) { return finish(atan_in(x, y, down)); }
extended fatan_high_l(extended x, extended y) { return finish(atan_in(x, y, up)); }
double fatan_low(double x, double y) { return finish_double(atan_in(x, y, down)); }
double fatan_high(double x, double y) { return finish_double(atan_in(x, y, up)); }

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

#undef CHCW_BOUNDS

// ---- Double-level forms: one rounding to double, in the bound's direction -
#define CHCW_NEAREST_FORM(name) \
  double name(double x) { return x87::to_double(name##_l(x)); }
CHCW_NEAREST_FORM(fsqrt)
CHCW_NEAREST_FORM(flog)
CHCW_NEAREST_FORM(fexp)
CHCW_NEAREST_FORM(facos)
CHCW_NEAREST_FORM(fasin)
CHCW_NEAREST_FORM(fcosh)
CHCW_NEAREST_FORM(fsinh)
CHCW_NEAREST_FORM(ftanh)
#undef CHCW_NEAREST_FORM

// The hyperbolic bounds restore round-to-nearest between their steps.
#define CHCW_ROUNDED_FORMS(name)                                          \
  double name##_low(double x) { return to_low(name##_low_l(x)); }        \
  double name##_high(double x) { return to_high(name##_high_l(x)); }
CHCW_ROUNDED_FORMS(fcosh)
CHCW_ROUNDED_FORMS(fsinh)
CHCW_ROUNDED_FORMS(ftanh)
#undef CHCW_ROUNDED_FORMS

double flog_pow(double x, double y) { return x87::to_double(flog_pow_l(x, y)); }
double fatan(double x, double y) { return x87::to_double(fatan_l(x, y)); }

}  // namespace chcw
