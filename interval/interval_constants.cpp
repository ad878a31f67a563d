// The computed constants, made together on first use in a fixed order: pi,
// 2 pi, pi/2, e, 2^63. pi is the angle of the point (-1, 0) and pi/2 that
// of (0, 1), rounded each way by the x87 arc tangent.
#include <cmath>

#include "interval/chcw.hpp"
#include "interval/interval.hpp"
#include "interval/interval_constants.hpp"

namespace Interval {

namespace {

struct Constants {
  interval pi;
  interval two_pi;
  interval half_pi;
  interval e;
  double two_pow_63;
};

// Each upper bound is computed before its lower bound.
Constants make_constants() {
  Constants c{};
  const double pi_high = chcw::fatan_high(-1.0, 0.0);
  c.pi = {chcw::fatan_low(-1.0, 0.0), pi_high};
  c.two_pi = {chcw::fmul_low(c.pi.low, 2.0), chcw::fmul_high(c.pi.high, 2.0)};
  const double half_pi_high = chcw::fatan_high(0.0, 1.0);
  c.half_pi = {chcw::fatan_low(0.0, 1.0), half_pi_high};
  const double e_high = chcw::fexp_high(1.0);
  c.e = {chcw::fexp_low(1.0), e_high};
  c.two_pow_63 = std::ldexp(1.0, 63);
  return c;
}

const Constants& constants() {
  static const Constants c = make_constants();
  return c;
}

}  // namespace

interval pi_I() { return constants().pi; }
interval e_I() { return constants().e; }

namespace detail {
interval two_pi_I() { return constants().two_pi; }
interval half_pi_I() { return constants().half_pi; }
double two_pow_63() { return constants().two_pow_63; }
}  // namespace detail

}  // namespace Interval
