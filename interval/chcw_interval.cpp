// Each bound is the exact sum or difference rounded once toward its side:
// the x87 unit computes it in extended precision and stores it to a double
// under the same direction, so the two roundings agree.
#include "interval/chcw_interval.hpp"

#include <cmath>

#include "interval/outward.hpp"

namespace chcw {

using Interval::interval;

interval fadd_I(const interval& a, const interval& b) {
  return outward::bounds([&] { return outward::add(a.low, b.low); },
                         [&] { return outward::add(a.high, b.high); });
}

interval fadd_I_x(const interval& a, const double& y) {
  return outward::bounds([&] { return outward::add(a.low, y); }, [&] { return outward::add(a.high, y); });
}

interval fsub_I(const interval& a, const interval& b) {
  return outward::bounds([&] { return outward::sub(a.low, b.high); },
                         [&] { return outward::sub(a.high, b.low); });
}

interval fsub_I_x(const interval& a, const double& y) {
  return outward::bounds([&] { return outward::sub(a.low, y); }, [&] { return outward::sub(a.high, y); });
}

interval fsub_x_I(const double& x, const interval& b) {
  return outward::bounds([&] { return outward::sub(x, b.high); }, [&] { return outward::sub(x, b.low); });
}

bool is_neg(double x) { return std::signbit(x); }

}  // namespace chcw
