// The test functions on boxes: the steps of the point forms, each with its
// interval operation, so that every value of the point form over the box lies
// in the result.
#include <cmath>

#include "objective/func.hpp"
#include "objective/testfunctions_interval.hpp"
#include "platform/failure.hpp"

namespace Func {

using Interval::interval;

interval micha_X(const Interval::box& x) {
  interval s = Interval::zero_I();
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double c = static_cast<double>(k + 1) / pi;
    const interval a = Interval::pow_I_i(x[k], 2) * c;
    const interval b = Interval::pow_I_i(Interval::sin_I(a), 20);
    s = s + (Interval::sin_I(x[k]) * b);
  }
  return s + static_cast<double>(dim);
}

interval schwefel_X(const Interval::box& x) {
  interval s = Interval::zero_I();
  for (const interval& xi : x)
    s = s + (xi * Interval::sin_I(Interval::sqrt_I(Interval::abs_I(xi))));
  const double high = std::fabs(highbound), low = std::fabs(lowbound);
  const double magnitude = high >= low ? high : low;
  return s + static_cast<double>(dim) * magnitude;
}

interval rastrigin_X(const Interval::box& x) {
  interval s = Interval::zero_I();
  for (const interval& xi : x)
    s = ((s + 10.0) + Interval::pow_I_i(xi, 2)) - (Interval::cos_I(xi * (2.0 * pi)) * 10.0);
  return 1.0 / (s + 1.0);
}

interval ackley_X(const Interval::box& x) {
  interval s1 = Interval::zero_I(), s2 = Interval::zero_I();
  for (const interval& xi : x) {
    s1 = s1 + Interval::pow_I_i(xi, 2);
    s2 = s2 + Interval::cos_I(xi * (2.0 * pi));
  }
  const double n = static_cast<double>(dim);
  const interval r =
      ((((Interval::exp_I(Interval::sqrt_I(s1 / n) * -0.2) * -20.0) - Interval::exp_I(s2 / n)) +
        20.0) +
       std::exp(1.0)) +
      1.0;
  return 1.0 / r;
}

interval griewank_X(const Interval::box& x) {
  interval s = Interval::zero_I(), p = Interval::one_I();
  for (std::size_t k = 0; k < x.size(); ++k) {
    s = s + Interval::pow_I_i(x[k], 2);
    p = p * Interval::cos_I(x[k] / std::sqrt(static_cast<double>(k + 1)));
  }
  return 1.0 / ((((s / 4000.0) - p) + 1.0) + 1.0);
}

interval helice_X(const Interval::box& x) {
  if (x.size() < 2) throw Invalid_argument("index out of bounds");
  const interval t = Interval::atan2_I_I(x[1], x[0]);
  // Squares as products of an interval with itself, as the point form does.
  const interval r = Interval::sqrt_I((x[0] * x[0]) + (x[1] * x[1]));
  const interval c = Interval::cos_I((r * 5.0) + t) + 1.1;
  return 1.0 / ((r * c) + 1.0);
}

}  // namespace Func
