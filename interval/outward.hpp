#pragma once
// An interval from two x87 computations: the lower bound evaluated toward
// -inf, then the upper bound toward +inf, then round-to-nearest restored.
// The bounds are those of the _low and _high primitives on the same
// operands (exact loads, one operation in extended precision, one store to
// double in the same direction); sharing the switches between the two
// bounds only saves control-word loads, the costly part of an interval sum.
#include <cstdint>

#include "interval/interval.hpp"
#include "interval/x87.hpp"

namespace chcw::outward {

template <class Low, class High>
inline Interval::interval bounds(Low low, High high) {
  const auto nearest = static_cast<std::uint16_t>(x87::control_word() & x87::rounding_field_clear);
  x87::load_control_word(static_cast<std::uint16_t>(nearest | x87::round_down_bits));
  const double lo = low();
  x87::load_control_word(static_cast<std::uint16_t>(nearest | x87::round_up_bits));
  const double hi = high();
  x87::load_control_word(nearest);
  return {lo, hi};
}

// The four operations rounded to double in the mode in force, for use
// inside `bounds` only.
inline double add(double x, double y) { return x87::to_double(x87::add(x, y)); }
inline double sub(double x, double y) { return x87::to_double(x87::sub(x, y)); }
inline double mul(double x, double y) { return x87::to_double(x87::mul(x, y)); }
inline double div(double x, double y) { return x87::to_double(x87::div(x, y)); }

// [p×q rounded down, r×s rounded up], and the same for quotients p/q, r/s.
inline Interval::interval products(double p, double q, double r, double s) {
  return bounds([&] { return mul(p, q); }, [&] { return mul(r, s); });
}
inline Interval::interval quotients(double p, double q, double r, double s) {
  return bounds([&] { return div(p, q); }, [&] { return div(r, s); });
}

}  // namespace chcw::outward
