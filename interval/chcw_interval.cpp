// Each bound is the exact sum or difference rounded once toward its side,
// bit for bit that of fadd_low/fadd_high and fsub_low/fsub_high, taken from
// the sum rounded to nearest and its exact error (interval/corrected.hpp).
#include "interval/chcw_interval.hpp"

#include <cmath>

#include "interval/corrected.hpp"

namespace chcw {

using Interval::interval;

interval fadd_I(const interval& a, const interval& b) {
  return {corrected::add_low(a.low, b.low), corrected::add_high(a.high, b.high)};
}

interval fadd_I_x(const interval& a, const double& y) {
  return {corrected::add_low(a.low, y), corrected::add_high(a.high, y)};
}

interval fsub_I(const interval& a, const interval& b) {
  return {corrected::sub_low(a.low, b.high), corrected::sub_high(a.high, b.low)};
}

interval fsub_I_x(const interval& a, const double& y) {
  return {corrected::sub_low(a.low, y), corrected::sub_high(a.high, y)};
}

interval fsub_x_I(const double& x, const interval& b) {
  return {corrected::sub_low(x, b.high), corrected::sub_high(x, b.low)};
}

bool is_neg(double x) { return std::signbit(x); }

}  // namespace chcw
