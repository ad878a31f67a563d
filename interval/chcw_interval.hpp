#pragma once
// The interval entries of the directed-rounding layer: outward-rounded sums
// and differences, bit for bit those of the x87 primitives fadd_low,
// fsub_high and the rest, taken without a switch of the rounding mode
// (interval/corrected.hpp), and the sign-bit test used by the scalar power
// family.
#include "interval/interval.hpp"

namespace chcw {

// [a.low + b.low rounded down, a.high + b.high rounded up]
Interval::interval fadd_I(const Interval::interval& a, const Interval::interval& b);
// [a.low + y down, a.high + y up]
Interval::interval fadd_I_x(const Interval::interval& a, const double& y);
// [a.low - b.high down, a.high - b.low up]
Interval::interval fsub_I(const Interval::interval& a, const Interval::interval& b);
// [a.low - y down, a.high - y up]
Interval::interval fsub_I_x(const Interval::interval& a, const double& y);
// [x - b.high down, x - b.low up]
Interval::interval fsub_x_I(const double& x, const Interval::interval& b);

// True when the sign bit of x is set: negative numbers, -inf, -0.0 and NaNs
// carrying the sign.
bool is_neg(double x);

}  // namespace chcw
