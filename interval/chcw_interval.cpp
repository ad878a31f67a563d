// Each bound is the exact sum or difference rounded once toward its side:
// the x87 primitives compute it in extended precision and store it to a
// double under the same direction, so the two roundings agree.
#include "interval/chcw_interval.hpp"

#include <cmath>

#include "interval/chcw.hpp"

namespace chcw {

using Interval::interval;

interval fadd_I(const interval& a, const interval& b) {
  return {fadd_low(a.low, b.low), fadd_high(a.high, b.high)};
}

interval fadd_I_x(const interval& a, const double& y) {
  return {fadd_low(a.low, y), fadd_high(a.high, y)};
}

interval fsub_I(const interval& a, const interval& b) {
  return {fsub_low(a.low, b.high), fsub_high(a.high, b.low)};
}

interval fsub_I_x(const interval& a, const double& y) {
  return {fsub_low(a.low, y), fsub_high(a.high, y)};
}

interval fsub_x_I(const double& x, const interval& b) {
  return {fsub_low(x, b.high), fsub_high(x, b.low)};
}

bool is_neg(double x) { return std::signbit(x); }

}  // namespace chcw
