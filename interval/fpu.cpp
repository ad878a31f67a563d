// The power of any base. A positive finite base goes to 2^(y log2 x); the
// other bases and the infinite exponents get their limits, and a negative
// base is allowed only with an integer exponent: x^y = (-x)^y for y even,
// -((-x)^y) for y odd, the latter rounded the opposite way before the exact
// negation.
#include "interval/fpu.hpp"

#include <cmath>
#include <limits>

namespace Fpu {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

bool is_integer(double y) { return y == std::floor(y); }
// fmod(y, 2) of a negative odd integer is -1.0, so the test of 0 covers both
// signs; every integer of magnitude 2^53 or more is even.
bool is_even(double y) { return std::fmod(y, 2.0) == 0.0; }

using Power = double (*)(double, double);

// P serves positive results, Q the magnitude of a negative one.
double power(double x, double y, Power p, Power q) {
  if (x == inf) return inf_pow(y);
  if (x > 0.0) {
    if (y == inf) return pos_pow_inf(x);
    if (y == -inf) return pos_pow_neg_inf(x);
    return p(x, y);
  }
  if (x == 0.0) return zero_pow(x, y);
  if (x == -inf) return neg_inf_pow(y);
  if (std::isinf(y)) return nan;
  if (!is_integer(y)) return nan;
  if (is_even(y)) return p(-x, y);
  return -q(-x, y);
}

}  // namespace

double fpow(double x, double y) { return power(x, y, chcw::flog_pow, chcw::flog_pow); }
double fpow_low(double x, double y) { return power(x, y, chcw::flog_pow_low, chcw::flog_pow_high); }
double fpow_high(double x, double y) { return power(x, y, chcw::flog_pow_high, chcw::flog_pow_low); }

double inf_pow(double y) {
  if (y < 0.0) return 0.0;
  if (y == 0.0) return 1.0;
  return inf;
}

double zero_pow(double x, double y) {
  if (y > 0.0) return 0.0;
  if (y == 0.0) return nan;
  if (y == -inf) return nan;
  if (!is_neg(x)) return inf;
  if (!is_integer(y)) return nan;
  if (is_even(y)) return inf;
  return -inf;
}

double neg_inf_pow(double y) {
  if (std::isinf(y)) return nan;
  if (!is_integer(y)) return nan;
  if (y == 0.0) return 1.0;
  if (y < 0.0) return 0.0;
  if (is_even(y)) return inf;
  return -inf;
}

double pos_pow_inf(double x) {
  if (x < 1.0) return 0.0;
  if (x == 1.0) return 1.0;
  return inf;
}

double pos_pow_neg_inf(double x) {
  if (x < 1.0) return inf;
  if (x == 1.0) return 1.0;
  return 0.0;
}

}  // namespace Fpu
