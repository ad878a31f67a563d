#pragma once
// Interval bounds from pairs of directed operations: the lower bound rounded
// toward -inf, the upper bound toward +inf. The operations are the
// switch-free forms of interval/corrected.hpp, bit for bit the results of
// the x87 primitives fadd_low, fmul_high and the rest on the same operands,
// without a write of the control word.
#include "interval/corrected.hpp"
#include "interval/interval.hpp"

namespace chcw::outward {

// [p×q rounded down, r×s rounded up], and the same for quotients p/q, r/s.
inline Interval::interval products(double p, double q, double r, double s) {
  return {corrected::mul_low(p, q), corrected::mul_high(r, s)};
}
inline Interval::interval quotients(double p, double q, double r, double s) {
  return {corrected::div_low(p, q), corrected::div_high(r, s)};
}

}  // namespace chcw::outward
