// The test functions on points. The order of every operation is fixed: the
// box forms follow the same steps, and the reported values depend on it.
#include <cmath>

#include "objective/func.hpp"
#include "objective/testfunctions.hpp"
#include "platform/failure.hpp"

namespace Func {

double micha_x(const point& x) {
  double s = 0.0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double i = static_cast<double>(k + 1);
    const double a = ((x[k] * x[k]) * i) / pi;
    const double b = std::pow(std::sin(a), 20.0);
    s = s + std::sin(x[k]) * b;
  }
  return static_cast<double>(dim) + s;
}

double schwefel_x(const point& x) {
  double s = 0.0;
  for (double xi : x) s = s + xi * std::sin(std::sqrt(std::fabs(xi)));
  const double high = std::fabs(highbound), low = std::fabs(lowbound);
  const double magnitude = high >= low ? high : low;
  return s + static_cast<double>(dim) * magnitude;
}

double schwefel_fitness_x(const point& x) {
  // 418.9829 n is the sum's greatest value over [-500, 500]^n, to four
  // decimals: r is the distance to the optimum near (420.97, ..., 420.97).
  constexpr double optimum_per_axis = 418.9829;
  double s = 0.0;
  for (double xi : x) s = s + xi * std::sin(std::sqrt(std::fabs(xi)));
  const double r = optimum_per_axis * static_cast<double>(dim) - s;
  return 1.0 / (1.0 + r);
}

double rastrigin_x(const point& x) {
  double s = 0.0;
  for (double xi : x) s = ((xi * xi) + (10.0 + s)) - 10.0 * std::cos((2.0 * pi) * xi);
  return 1.0 / (1.0 + s);
}

double ackley_x(const point& x) {
  double s1 = 0.0, s2 = 0.0;
  for (double xi : x) {
    s1 = s1 + xi * xi;
    s2 = s2 + std::cos(xi * (2.0 * pi));
  }
  const double n = static_cast<double>(dim);
  const double r =
      ((-20.0 * std::exp(-0.2 * std::sqrt(s1 / n)) - std::exp(s2 / n)) + 20.0) + std::exp(1.0);
  return 1.0 / (1.0 + r);
}

double griewank_x(const point& x) {
  double s = 0.0, p = 1.0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    s = s + x[k] * x[k];
    p = p * std::cos(x[k] / std::sqrt(static_cast<double>(k + 1)));
  }
  const double r = ((s / 4000.0) - p) + 1.0;
  return 1.0 / (1.0 + r);
}

double helice_x(const point& x) {
  if (x.size() < 2) throw Invalid_argument("index out of bounds");
  const double r = std::sqrt(x[1] * x[1] + x[0] * x[0]);
  const double t = std::atan2(x[1], x[0]);
  return 1.0 / (1.0 + r * (std::cos(5.0 * r + t) + 1.1));
}

}  // namespace Func
