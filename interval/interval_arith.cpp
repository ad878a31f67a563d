// The four operations on intervals and doubles, the reciprocal and the
// remainder. Lower bounds are rounded toward -inf, upper bounds toward +inf.
// Sign cases are decided with the ordered tests (a NaN bound counts as
// negative) unless a case says plain.
#include <cmath>
#include <limits>

#include "interval/chcw.hpp"
#include "interval/chcw_interval.hpp"
#include "interval/comparisons.hpp"
#include "interval/corrected.hpp"
#include "interval/interval.hpp"
#include "interval/interval_constants.hpp"
#include "interval/outward.hpp"
#include "platform/failure.hpp"

namespace Interval {

namespace {

using detail::inf;
using detail::whole;

using chcw::corrected::div_high;
using chcw::corrected::div_low;
using compare::above_zero;
using compare::below_zero;
using compare::generic_max;
using compare::generic_min;
using compare::is_zero;
using chcw::outward::products;
using chcw::outward::quotients;

bool is_zero_I(interval a) { return is_zero(a.low) && is_zero(a.high); }

// Sign classes of a factor: N (high <= 0), P (high > 0, low >= 0), M (high > 0,
// low < 0). A NaN high makes N and a NaN low makes M.
enum class Sign { N, P, M };
Sign sign_class(interval a) {
  if (!above_zero(a.high)) return Sign::N;
  return below_zero(a.low) ? Sign::M : Sign::P;
}

}  // namespace

interval add_I_I(interval a, interval b) { return chcw::fadd_I(a, b); }
interval add_I_f(interval a, double y) { return chcw::fadd_I_x(a, y); }
interval add_f_I(double x, interval a) { return chcw::fadd_I_x(a, x); }
interval sub_I_I(interval a, interval b) { return chcw::fsub_I(a, b); }
interval sub_I_f(interval a, double y) { return chcw::fsub_I_x(a, y); }
interval sub_f_I(double x, interval b) { return chcw::fsub_x_I(x, b); }
interval neg_I(interval a) { return {-a.high, -a.low}; }

// [p×q down, r×s up] for the corners that bound each sign-class pair.
interval mul_I_I(interval a, interval b) {
  if (is_zero_I(a) || is_zero_I(b)) return zero_I();
  switch (sign_class(a)) {
    case Sign::N:
      switch (sign_class(b)) {
        case Sign::N: return products(a.high, b.high, a.low, b.low);
        case Sign::P: return products(a.low, b.high, a.high, b.low);
        case Sign::M: return products(a.low, b.high, a.low, b.low);
      }
      break;
    case Sign::P:
      switch (sign_class(b)) {
        case Sign::N: return products(a.high, b.low, a.low, b.high);
        case Sign::P: return products(a.low, b.low, a.high, b.high);
        case Sign::M: return products(a.high, b.low, a.high, b.high);
      }
      break;
    case Sign::M:
      switch (sign_class(b)) {
        case Sign::N: return products(a.high, b.low, a.low, b.low);
        case Sign::P: return products(a.low, b.high, a.high, b.high);
        case Sign::M: {
          using chcw::corrected::mul_high;
          using chcw::corrected::mul_low;
          return {generic_min(mul_low(a.low, b.high), mul_low(a.high, b.low)),
                  generic_max(mul_high(a.low, b.low), mul_high(a.high, b.high))};
        }
      }
      break;
  }
  return whole;  // not reached: every class pair is handled above
}

interval mul_I_f(interval a, double x) {
  if (is_zero(x)) return zero_I();
  if (above_zero(x)) return products(a.low, x, a.high, x);
  return products(a.high, x, a.low, x);
}

interval mul_f_I(double x, interval a) { return mul_I_f(a, x); }

// Tests on the divisor are ordered, tests on the dividend plain.
interval div_I_I(interval a, interval b) {
  if (is_zero(b.high)) {
    if (is_zero(b.low)) throw Failure("/$");
    if (a.high <= 0.0) return {div_low(a.high, b.low), a.low == 0.0 ? 0.0 : inf};
    if (a.low >= 0.0) return {-inf, div_high(a.low, b.low)};
    return whole;
  }
  if (below_zero(b.high)) {
    return quotients(a.high, a.high <= 0.0 ? b.low : b.high, a.low, a.low >= 0.0 ? b.low : b.high);
  }
  if (below_zero(b.low)) return is_zero_I(a) ? zero_I() : whole;
  if (is_zero(b.low)) {
    if (a.high <= 0.0) return {a.low == 0.0 ? 0.0 : -inf, div_high(a.high, b.high)};
    if (a.low >= 0.0) return {div_low(a.low, b.high), inf};
    return whole;
  }
  return quotients(a.low, a.low <= 0.0 ? b.low : b.high, a.high, a.high <= 0.0 ? b.high : b.low);
}

interval div_I_f(interval a, double x) {
  if (is_zero(x)) throw Failure("/$.");
  if (above_zero(x)) return quotients(a.low, x, a.high, x);
  return quotients(a.high, x, a.low, x);
}

interval div_f_I(double x, interval b) {
  if (is_zero_I(b)) throw Failure("/.$");
  if (is_zero(x)) return zero_I();
  const bool positive = above_zero(x);
  if (below_zero(b.low) && above_zero(b.high)) return whole;
  if (below_zero(b.low) && is_zero(b.high)) {
    return positive ? interval{-inf, div_high(x, b.low)} : interval{div_low(x, b.low), inf};
  }
  if (is_zero(b.low) && above_zero(b.high)) {
    return positive ? interval{div_low(x, b.high), inf} : interval{-inf, div_high(x, b.high)};
  }
  return positive ? quotients(x, b.high, x, b.low) : quotients(x, b.low, x, b.high);
}

interval inv_I(interval a) {
  if (is_zero_I(a)) throw Failure("inv_I");
  if (is_zero(a.low)) return {div_low(1.0, a.high), inf};
  if (below_zero(a.low) && above_zero(a.high)) return whole;
  if (below_zero(a.low) && is_zero(a.high)) return {-inf, div_high(1.0, a.low)};
  return quotients(1.0, a.high, 1.0, a.low);
}

// The remainder r(t) = fmod(t, y) is continuous and increasing between two
// multiples of y, so when a lies on one side of 0 and no multiple of y falls
// strictly inside it, [r(low), r(high)] encloses it; otherwise the whole
// range [0, y) (or (-y, 0]) is taken.
interval mod_I_f(interval a, double x) {
  const double y = std::fabs(x);
  if (is_zero(x)) throw Failure("mod_I_f");
  const auto within_one_period = [&](interval whole_range) {
    const double w = chcw::corrected::sub_high(a.high, a.low);
    if (!(y > w)) return whole_range;
    const double r1 = chcw::fprem(a.low, y);
    const double r2 = chcw::fprem(a.high, y);
    return r1 <= r2 ? interval{r1, r2} : whole_range;
  };
  if (a.low >= 0.0) return within_one_period({0.0, y});
  if (a.high <= 0.0) return within_one_period({-y, 0.0});
  return {a.low <= -y ? -y : chcw::fprem(a.low, y), y <= a.high ? y : chcw::fprem(a.high, y)};
}

}  // namespace Interval
