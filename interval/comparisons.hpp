#pragma once
// The three kinds of comparison of doubles that the interval case tables use.
//
//  plain:   the C++ operators; false whenever NaN takes part, so every plain
//           test is written so that NaN takes its "otherwise" branch.
//  ordered: a total order where -0.0 equals +0.0 and NaN lies below every
//           number; a NaN bound therefore tests as negative.
//  generic: min(p, q) is p when p <= q, else q; max(p, q) is p when p >= q,
//           else q (a NaN in either argument yields q).

namespace Interval::compare {

// Ordered comparison: -1, 0 or 1 as x lies below, at or above y.
constexpr int ordered(double x, double y) {
  const bool x_nan = x != x;
  const bool y_nan = y != y;
  if (x_nan || y_nan) return x_nan == y_nan ? 0 : (x_nan ? -1 : 1);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Ordered tests against 0.0.
constexpr bool is_zero(double x) { return ordered(x, 0.0) == 0; }
constexpr bool below_zero(double x) { return ordered(x, 0.0) < 0; }
constexpr bool above_zero(double x) { return ordered(x, 0.0) > 0; }

constexpr double generic_min(double p, double q) { return p <= q ? p : q; }
constexpr double generic_max(double p, double q) { return p >= q ? p : q; }

}  // namespace Interval::compare
