// The enclosure contract against MPFR: for random intervals (ordinary,
// touching or crossing 0, degenerate, with infinite bounds) and random
// points inside them, the exact result at those points lies inside the
// interval result. Points where the function is undefined (NaN in MPFR),
// poles (an infinite exact value from finite points) and operands an
// operation refuses with a Failure are skipped.
//
// CI runs a small sample; the long run is
//   ENCLOSURE_SAMPLES=1000000 interval_enclosure_test
// (samples per operation; ENCLOSURE_SEED picks another seed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "interval/interval.hpp"
#include "interval/interval_test_support.hpp"
#include "interval/mpfr_oracle.hpp"
#include "platform/failure.hpp"

namespace {

using Interval::interval;
using mpfr_oracle::big;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr int points_per_sample = 3;

unsigned long seed() {
  const char* s = std::getenv("ENCLOSURE_SEED");
  return s ? std::strtoul(s, nullptr, 10) : 20261214UL;
}

// Random intervals of the kinds the contract names (and narrow ones, where
// a bound rounded the wrong way shows), and points inside them.
class Sampler {
 public:
  explicit Sampler(unsigned long s) : rng_(s) {}

  // A finite double of a random scale, sometimes of any magnitude.
  double finite() {
    static const double scales[] = {1.0, 4.0, 100.0, 1e6, 1e20, 1e300};
    if (rng_() % 8 == 0) {
      for (;;) {
        const double x = mpfr_oracle::any_double(rng_);
        if (std::isfinite(x)) return x;
      }
    }
    return mpfr_oracle::uniform(rng_, scales[rng_() % 6]);
  }

  interval any_interval() {
    const double x = finite(), y = finite();
    const double lo = std::fmin(x, y), hi = std::fmax(x, y);
    switch (rng_() % 8) {
      case 0: return {std::fabs(lo) * -1.0, 0.0};                     // touching 0 from below
      case 1: return {rng_() % 2 ? 0.0 : -0.0, std::fabs(hi)};         // touching 0 from above
      case 2: return {-std::fabs(x), std::fabs(y)};                   // crossing 0
      case 3: return {x, x};                                          // degenerate
      case 4: {                                                       // an infinite bound
        const int which = static_cast<int>(rng_() % 3);
        return which == 0 ? interval{-inf, x} : which == 1 ? interval{x, inf} : interval{-inf, inf};
      }
      case 5: {                                                       // a few units wide
        const double w = std::ldexp(std::fabs(x), -static_cast<int>(40 + rng_() % 14));
        return {x, x + w};
      }
      case 6: {                                                       // about pi wide
        const double start = mpfr_oracle::uniform(rng_, 10.0);
        const double pi = 3.141592653589793;
        return {start, start + std::ldexp(pi, static_cast<int>(rng_() % 2)) + std::ldexp(std::fabs(x), -60)};
      }
      default: return {lo, hi};
    }
  }

  // A finite point of a (an endpoint 40% of the time); NaN when there is none.
  double point_in(interval a) {
    const std::uint64_t pick = rng_() % 10;
    if (pick < 2 && std::isfinite(a.low)) return a.low;
    if (pick < 4 && std::isfinite(a.high)) return a.high;
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
    const double reach = std::ldexp(1.0, static_cast<int>(rng_() % 1000)) * u;
    if (std::isfinite(a.low) && std::isfinite(a.high)) {
      const double t = a.low * (1.0 - u) + a.high * u;
      return std::fmin(std::fmax(t, a.low), a.high);
    }
    constexpr double largest = std::numeric_limits<double>::max();
    if (std::isfinite(a.high)) return std::fmax(a.high - reach, -largest);
    if (std::isfinite(a.low)) return std::fmin(a.low + reach, largest);
    if (a.low == -inf && a.high == inf) return finite();
    return std::nan("");
  }

  long integer() {
    switch (rng_() % 8) {
      case 0: return std::numeric_limits<long>::max() - static_cast<long>(rng_() % 3);
      case 1: return std::numeric_limits<long>::min() + static_cast<long>(rng_() % 3);
      default: return static_cast<long>(rng_() % 25) - 12;
    }
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

// Tally of one operation: samples checked, points checked, violations.
struct Tally {
  long samples = 0, points = 0, refused = 0, violations = 0;
};

// Checks one point: exact is the MPFR value; accept lists further values
// equivalent to it (the same angle turned by 2 pi, say).
// `where` describes the operands, built only for a report.
void check_point(const std::string& name, const std::function<std::string()>& where, interval result,
                 const big& exact,
                 Tally& tally, const std::vector<big>& alternatives = {}) {
  if (exact.is_nan() || mpfr_inf_p(exact.get())) return;
  ++tally.points;
  if (mpfr_oracle::encloses(result.low, result.high, exact)) return;
  for (const big& other : alternatives) {
    if (mpfr_oracle::encloses(result.low, result.high, other)) return;
  }
  if (++tally.violations <= 5) {
    ADD_FAILURE() << name << " " << where() << " gave [" << result.low << ", " << result.high
                  << "], exact " << exact.text();
  }
}

using interval_test::show;
std::string show(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// Runs `sample` n times; a Failure counts as a refusal.
void run(const char* name, const std::function<void(Tally&)>& sample) {
  Tally tally;
  const long n = mpfr_oracle::sample_count(4000);
  for (long i = 0; i < n; ++i) {
    ++tally.samples;
    try {
      sample(tally);
    } catch (const Failure&) {
      ++tally.refused;
    }
  }
  std::printf("%-14s samples %ld, points %ld, refused %ld, violations %ld\n", name, tally.samples,
              tally.points, tally.refused, tally.violations);
  EXPECT_EQ(tally.violations, 0) << name;
}

using mpfr_unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using mpfr_binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

class Enclosure : public testing::Test {
 protected:
  static void SetUpTestSuite() { mpfr_oracle::widen_exponent_range(); }
  Sampler sampler{seed()};

  void unary(const char* name, interval (*f)(interval), mpfr_unary exact) {
    run(name, [&](Tally& tally) {
      const interval a = sampler.any_interval();
      const interval r = f(a);
      for (int k = 0; k < points_per_sample; ++k) {
        const double t = sampler.point_in(a);
        if (std::isnan(t)) continue;
        check_point(name, [&] { return show(a) + " at " + show(t); }, r, mpfr_oracle::exact(exact, t), tally);
      }
    });
  }

  // An operation on two operands, each an interval or a double; `exact`
  // takes the points in operand order.
  template <class A, class B>
  void binary(const char* name, interval (*f)(A, B), mpfr_binary exact,
              const std::function<bool(double, double)>& defined = nullptr) {
    run(name, [&](Tally& tally) {
      const A a = operand<A>();
      const B b = operand<B>();
      const interval r = f(a, b);
      for (int k = 0; k < points_per_sample; ++k) {
        const double s = point<A>(a), t = point<B>(b);
        if (std::isnan(s) || std::isnan(t) || (defined && !defined(s, t))) continue;
        check_point(name, [&] { return describe(a) + " " + describe(b) + " at " + show(s) + ", " + show(t); }, r,
                    mpfr_oracle::exact(exact, s, t), tally);
      }
    });
  }

  template <class T>
  T operand() {
    if constexpr (std::is_same_v<T, interval>) {
      return sampler.any_interval();
    } else {
      return rng_pick() ? sampler.finite() : sampler.point_in(sampler.any_interval());
    }
  }
  template <class T>
  double point(const T& x) {
    if constexpr (std::is_same_v<T, interval>) return sampler.point_in(x);
    else return x;
  }
  static std::string describe(interval a) { return show(a); }
  static std::string describe(double x) { return show(x); }
  bool rng_pick() { return sampler.rng()() % 2 == 0; }
};

int mpfr_abs_value(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) { return mpfr_abs(r, x, m); }
int mpfr_truncate(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_trunc(r, x); }
int mpfr_reciprocal(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) { return mpfr_ui_div(r, 1, x, m); }
int mpfr_neg_value(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t m) { return mpfr_neg(r, x, m); }
int mpfr_atan2_yx(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, mpfr_rnd_t m) { return mpfr_atan2(r, y, x, m); }

TEST_F(Enclosure, ArithmeticOperators) {
  binary<interval, interval>("+$", Interval::add_I_I, mpfr_add);
  binary<interval, double>("+$.", Interval::add_I_f, mpfr_add);
  binary<double, interval>("+.$", Interval::add_f_I, mpfr_add);
  binary<interval, interval>("-$", Interval::sub_I_I, mpfr_sub);
  binary<interval, double>("-$.", Interval::sub_I_f, mpfr_sub);
  binary<double, interval>("-.$", Interval::sub_f_I, mpfr_sub);
  unary("~-$", Interval::neg_I, mpfr_neg_value);
  binary<interval, interval>("*$", Interval::mul_I_I, mpfr_mul);
  binary<interval, double>("*$.", Interval::mul_I_f, mpfr_mul);
  binary<double, interval>("*.$", Interval::mul_f_I, mpfr_mul);
  binary<interval, interval>("/$", Interval::div_I_I, mpfr_div);
  binary<interval, double>("/$.", Interval::div_I_f, mpfr_div);
  binary<double, interval>("/.$", Interval::div_f_I, mpfr_div);
  binary<interval, double>("mod_I_f", Interval::mod_I_f, mpfr_fmod);
  unary("inv_I", Interval::inv_I, mpfr_reciprocal);
  unary("abs_I", Interval::abs_I, mpfr_abs_value);
  unary("truncate_I", Interval::truncate_I, mpfr_truncate);
}

// 0^0 is undefined in this system (the scalar power family answers NaN),
// and the interval powers with a real exponent use only bases >= 0 where
// the exponent is not an integer.
TEST_F(Enclosure, PowersAndRoot) {
  unary("sqrt_I", Interval::sqrt_I, mpfr_sqrt);
  run("pow_I_i", [&](Tally& tally) {
    const interval a = sampler.any_interval();
    const long n = sampler.integer();
    const interval r = Interval::pow_I_i(a, n);
    for (int k = 0; k < points_per_sample; ++k) {
      const double t = sampler.point_in(a);
      if (std::isnan(t)) continue;
      big exact;
      mpfr_pow_si(exact.get(), big(t).get(), n, MPFR_RNDN);
      const auto where = [&] { return show(a) + " " + std::to_string(n) + " at " + show(t); };
      check_point("pow_I_i", where, r, exact, tally);
    }
  });
  const auto defined = [](double base, double exponent) { return !(base == 0.0 && exponent == 0.0); };
  const auto non_negative = [](double base, double exponent) {
    return base > 0.0 || (base == 0.0 && exponent != 0.0);
  };
  binary<interval, double>("**$.", Interval::pow_I_f, mpfr_pow, defined);
  binary<interval, interval>("**$", Interval::pow_I_I, mpfr_pow, non_negative);
  binary<double, interval>("**.$", Interval::pow_f_I, mpfr_pow, defined);
}

TEST_F(Enclosure, ElementaryFunctions) {
  unary("exp_I", Interval::exp_I, mpfr_exp);
  unary("log_I", Interval::log_I, mpfr_log);
  unary("cos_I", Interval::cos_I, mpfr_cos);
  unary("sin_I", Interval::sin_I, mpfr_sin);
  unary("tan_I", Interval::tan_I, mpfr_tan);
  unary("acos_I", Interval::acos_I, mpfr_acos);
  unary("asin_I", Interval::asin_I, mpfr_asin);
  unary("atan_I", Interval::atan_I, mpfr_atan);
  unary("cosh_I", Interval::cosh_I, mpfr_cosh);
  unary("sinh_I", Interval::sinh_I, mpfr_sinh);
  unary("tanh_I", Interval::tanh_I, mpfr_tanh);
}

// A zero has no sign here: a point (x < 0, 0) of a box has the angle pi, as
// the exact value of MPFR at +0 gives it (-0 is taken as +0), so atan2_I_I
// must enclose pi itself; only atan2mod_I_I may answer an angle turned by
// 2 pi. Besides the general boxes, boxes with a bound exactly 0 (touching an
// axis from either side, or [0, 0]) are sampled on their own, with the zero
// bound as a point often, since the cases of the operations turn on them.
TEST_F(Enclosure, TwoArgumentArcTangent) {
  const auto zero_bounded = [&] {
    const double far = std::fabs(sampler.finite());
    switch (sampler.rng()() % 4) {
      case 0: return interval{-far, 0.0};
      case 1: return interval{0.0, far};
      case 2: return interval{0.0, 0.0};
      default: return interval{-far, -0.0};
    }
  };
  const auto zero_or_point_in = [&](interval a) {
    const bool bound_zero = a.low == 0.0 || a.high == 0.0;
    return bound_zero && sampler.rng()() % 2 == 0 ? 0.0 : sampler.point_in(a);
  };
  for (const bool zero_bounds : {false, true}) {
    for (const bool modular : {false, true}) {
      const char* name = modular ? (zero_bounds ? "atan2mod_I_I 0" : "atan2mod_I_I")
                                 : (zero_bounds ? "atan2_I_I 0" : "atan2_I_I");
      const auto f = modular ? Interval::atan2mod_I_I : Interval::atan2_I_I;
      run(name, [&](Tally& tally) {
        // With zero bounds: y or x or both have one, the other any interval.
        const std::uint64_t which = sampler.rng()() % 3;
        const interval y = zero_bounds && which != 1 ? zero_bounded() : sampler.any_interval();
        const interval x = zero_bounds && which != 0 ? zero_bounded() : sampler.any_interval();
        const interval r = f(y, x);
        for (int k = 0; k < points_per_sample; ++k) {
          const double s = zero_or_point_in(y) + 0.0, t = zero_or_point_in(x) + 0.0;  // -0 as +0
          if (std::isnan(s) || std::isnan(t) || (s == 0.0 && t == 0.0)) continue;
          const big angle = mpfr_oracle::exact(mpfr_atan2_yx, s, t);
          std::vector<big> alternatives;
          if (modular) {
            big turned, two_pi;
            mpfr_const_pi(two_pi.get(), MPFR_RNDN);
            mpfr_mul_2ui(two_pi.get(), two_pi.get(), 1, MPFR_RNDN);
            mpfr_add(turned.get(), angle.get(), two_pi.get(), MPFR_RNDN);
            alternatives.push_back(turned);
            mpfr_sub(turned.get(), angle.get(), two_pi.get(), MPFR_RNDN);
            alternatives.push_back(turned);
          }
          check_point(name, [&] { return show(y) + " " + show(x) + " at " + show(s) + ", " + show(t); }, r,
                      angle, tally, alternatives);
        }
      });
    }
  }
}

}  // namespace
