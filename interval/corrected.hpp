#pragma once
// Directed sums, differences, products, quotients and square roots of
// doubles that never touch the rounding mode. Each is the round-to-nearest
// result r, moved one double outward only where the exact error of r says
// that r lies on the wrong side:
//
//   x + y   r = x + y, error (x + y) - r by TwoSum (exact, no condition
//           beyond the absence of overflow);
//   x * y   error x*y - r = fma(x, y, -r), or Dekker's product without the
//           fused instruction;
//   x / y   residual x - r*y = fma(-r, y, x), which has the sign of
//           (x/y - r) * y;
//   sqrt x  residual x - r*r = fma(-r, r, x), the sign of sqrt x - r.
//
// A rounding toward -inf or +inf of the exact value is r itself when r
// already lies on the asked side, otherwise the adjacent double in that
// direction; so each result is the exact value rounded once in its
// direction, bit for bit the result of the x87 primitives chcw::fadd_low
// and the rest (which round the exact value once, in extended precision
// and then to double in the same direction). The errors above are exact
// only away from overflow and underflow: operands or results near those
// limits, infinities and NaNs go to the x87 primitives themselves, as do
// the products of non-zero factors that round to zero.
//
// Ordinary double arithmetic must round to nearest when these run, as it
// does everywhere in this program (the x87 mode does not steer it).
#include <bit>
#include <cmath>
#include <cstdint>

#include "interval/chcw.hpp"
#include "interval/fused.hpp"

namespace chcw::corrected {

namespace detail {

// Within these magnitudes every error below is an exact double, and the
// splitting of Dekker's product neither overflows nor underflows.
inline constexpr double smallest_safe = 0x1p-960;
inline constexpr double largest_safe = 0x1p960;

inline bool safe(double v) {
  const double m = std::fabs(v);
  return m > smallest_safe && m < largest_safe;  // false for NaN
}

// The adjacent doubles of a finite non-zero r: one step of its bit pattern
// toward or away from zero. Past the largest finite value the step gives
// the infinity, as a directed rounding that overflows does.
inline double next_up(double r) {
  const auto b = std::bit_cast<std::uint64_t>(r);
  return std::bit_cast<double>(r > 0 ? b + 1 : b - 1);
}
inline double next_down(double r) {
  const auto b = std::bit_cast<std::uint64_t>(r);
  return std::bit_cast<double>(r > 0 ? b - 1 : b + 1);
}

// (x + y) - s for s = x + y rounded to nearest (Knuth's TwoSum).
inline double sum_error(double x, double y, double s) {
  const double y_part = s - x;
  const double x_part = s - y_part;
  return (x - x_part) + (y - y_part);
}

// x*y - p for p = x*y rounded to nearest: the fused instruction, or
// Dekker's product from the halves of 26 bits of each factor (Veltkamp's
// split, exact while the factors stay below 2^996).
inline void split(double v, double& high, double& low) {
  const double scaled = v * 0x1.0000002p27;  // 2^27 + 1
  high = scaled - (scaled - v);
  low = v - high;
}
template <bool with_fma>
inline double product_error(double x, double y, double p) {
  if constexpr (with_fma) {
    return fused::multiply_add(x, y, -p);
  } else {
    double xh, xl, yh, yl;
    split(x, xh, xl);
    split(y, yh, yl);
    return ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
  }
}

// x - q*y for q = x/y rounded to nearest, exact: x - (q*y rounded) is
// exact by Sterbenz's lemma, and so is the remaining difference, since the
// residual of a rounded quotient is a double.
template <bool with_fma>
inline double quotient_residual(double x, double y, double q) {
  if constexpr (with_fma) {
    return fused::multiply_add(-q, y, x);
  } else {
    const double p = q * y;
    return (x - p) - product_error<false>(q, y, p);
  }
}

// ---- The forms for one way of taking the errors ------------------------
template <bool with_fma>
inline bool product_safe(double x, double y, double p) {
  if (!safe(p)) return false;
  if constexpr (with_fma) {
    return true;
  } else {
    return std::fabs(x) < largest_safe && std::fabs(y) < largest_safe;
  }
}

// Operands below 2^1020: no step of TwoSum overflows.
inline constexpr double largest_summand = 0x1p1020;
inline bool sum_safe(double x, double y) {
  return std::fabs(x) < largest_summand && std::fabs(y) < largest_summand;
}

inline double add_low(double x, double y) {
  if (!sum_safe(x, y)) return chcw::fadd_low(x, y);
  const double s = x + y;
  if (sum_error(x, y, s) < 0) return next_down(s);
  // An exact zero sum of operands of opposite signs is -0 when rounding
  // down; the sum of the negated operands, rounded to nearest, has the
  // opposite sign of the downward zero.
  if (s == 0) return -(-x - y);
  return s;
}
inline double add_high(double x, double y) {
  if (!sum_safe(x, y)) return chcw::fadd_high(x, y);
  const double s = x + y;
  return sum_error(x, y, s) > 0 ? next_up(s) : s;
}

// x - y is x + (-y), zeros included; only the fallbacks keep the x87
// subtraction, so that NaN operands give the x87 unit's own NaN.
inline double sub_low(double x, double y) {
  return sum_safe(x, y) ? add_low(x, -y) : chcw::fsub_low(x, y);
}
inline double sub_high(double x, double y) {
  return sum_safe(x, y) ? add_high(x, -y) : chcw::fsub_high(x, y);
}

template <bool with_fma>
inline double mul_low(double x, double y) {
  const double p = x * y;
  if (product_safe<with_fma>(x, y, p)) {
    return product_error<with_fma>(x, y, p) < 0 ? next_down(p) : p;
  }
  if (p == 0 && (x == 0 || y == 0)) return p;  // exact, signed by the factors
  return chcw::fmul_low(x, y);
}
template <bool with_fma>
inline double mul_high(double x, double y) {
  const double p = x * y;
  if (product_safe<with_fma>(x, y, p)) {
    return product_error<with_fma>(x, y, p) > 0 ? next_up(p) : p;
  }
  if (p == 0 && (x == 0 || y == 0)) return p;
  return chcw::fmul_high(x, y);
}

// The sign of x/y - q, from the residual and the sign of the divisor.
template <bool with_fma>
inline double quotient_error_sign(double x, double y, double q) {
  const double r = quotient_residual<with_fma>(x, y, q);
  return y > 0 ? r : -r;
}
inline bool quotient_safe(double x, double y, double q) { return safe(x) && safe(y) && safe(q); }

template <bool with_fma>
inline double div_low(double x, double y) {
  const double q = x / y;
  if (quotient_safe(x, y, q)) return quotient_error_sign<with_fma>(x, y, q) < 0 ? next_down(q) : q;
  if (q == 0 && x == 0) return q;  // 0 divided by a non-zero number
  return chcw::fdiv_low(x, y);
}
template <bool with_fma>
inline double div_high(double x, double y) {
  const double q = x / y;
  if (quotient_safe(x, y, q)) return quotient_error_sign<with_fma>(x, y, q) > 0 ? next_up(q) : q;
  if (q == 0 && x == 0) return q;
  return chcw::fdiv_high(x, y);
}

// x - r*r for r = sqrt x rounded to nearest: a double, with the sign of
// sqrt x - r.
template <bool with_fma>
inline double root_residual(double x, double r) {
  return quotient_residual<with_fma>(x, r, r);
}

template <bool with_fma>
inline double sqrt_low(double x) {
  if (!safe(x) || x < 0) return chcw::fsqrt_low(x);
  const double r = std::sqrt(x);
  return root_residual<with_fma>(x, r) < 0 ? next_down(r) : r;
}
template <bool with_fma>
inline double sqrt_high(double x) {
  if (!safe(x) || x < 0) return chcw::fsqrt_high(x);
  const double r = std::sqrt(x);
  return root_residual<with_fma>(x, r) > 0 ? next_up(r) : r;
}

}  // namespace detail

// ---- Public forms: the fused instruction where the processor has it ------
inline double add_low(double x, double y) { return detail::add_low(x, y); }
inline double add_high(double x, double y) { return detail::add_high(x, y); }
inline double sub_low(double x, double y) { return detail::sub_low(x, y); }
inline double sub_high(double x, double y) { return detail::sub_high(x, y); }

inline double mul_low(double x, double y) {
  return fused::available ? detail::mul_low<true>(x, y) : detail::mul_low<false>(x, y);
}
inline double mul_high(double x, double y) {
  return fused::available ? detail::mul_high<true>(x, y) : detail::mul_high<false>(x, y);
}
inline double div_low(double x, double y) {
  return fused::available ? detail::div_low<true>(x, y) : detail::div_low<false>(x, y);
}
inline double div_high(double x, double y) {
  return fused::available ? detail::div_high<true>(x, y) : detail::div_high<false>(x, y);
}
inline double sqrt_low(double x) {
  return fused::available ? detail::sqrt_low<true>(x) : detail::sqrt_low<false>(x);
}
inline double sqrt_high(double x) {
  return fused::available ? detail::sqrt_high<true>(x) : detail::sqrt_high<false>(x);
}

}  // namespace chcw::corrected
