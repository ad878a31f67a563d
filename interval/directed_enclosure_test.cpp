// Every double-level bound against the exact value computed by MPFR at 256
// bits: lo <= exact <= hi on the edge values and on a fixed-seed random
// sample over all magnitudes, signs and special values (NaN expected where
// the exact value is NaN). The largest distance of each bound to the exact
// value, in ulps, is printed as a "[tightness]" line.
//
// CI runs a few thousand samples per function; a long run:
//   ENCLOSURE_SAMPLES=5000000 ./directed_enclosure_test
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "interval/chcw.hpp"
#include "interval/mpfr_oracle.hpp"

namespace {

using mpfr_oracle::big;

constexpr long ci_samples = 20000;
constexpr double pi_2 = 1.5707963267948966;
constexpr double two_pow_63 = 0x1p63;

const std::vector<double> edge_values = {
    0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, 0.6, -0.6, 0.6000000000000001, 3.0, 4.0, 7.0, 10.0,
    710.0, -710.0, 709.7827128933840, -745.2, 1e-300, -1e-300, 1e5, -1e5, 1e-10, 1e22, 1e300,
    pi_2, -pi_2, 2 * pi_2, 3 * pi_2, 4 * pi_2, 0x1p52, 0x1p62, two_pow_63, -two_pow_63,
    1.0 - 0x1p-53, -1.0 + 0x1p-53, 1.0 + 0x1p-52, 0x1p-1074, 0x1p-1022,
    INFINITY, -INFINITY, NAN};

// Inputs near the multiples of pi/2, where the reduction matters most.
double near_quadrant(std::mt19937_64& rng) {
  const double k = std::ldexp(1.0, static_cast<int>(rng() % 60)) * (rng() % 1000);
  double x = k * pi_2;
  for (int i = static_cast<int>(rng() % 4); i > 0; --i) x = std::nextafter(x, rng() & 1 ? INFINITY : -INFINITY);
  return rng() & 1 ? x : -x;
}
// Inputs near 1 and -1, the ends of the arc functions' domain.
double near_one(std::mt19937_64& rng) {
  const double x = 1.0 - std::ldexp(static_cast<double>(rng() % 1000), -static_cast<int>(rng() % 54));
  return rng() & 1 ? x : -x;
}

struct sampler {
  double scale;                         // uniform part: [-scale, scale]
  double (*special)(std::mt19937_64&);  // neighbourhood of interest, or none
};

double draw(std::mt19937_64& rng, const sampler& s) {
  const auto pick = rng() % 10;
  if (pick < 4) return mpfr_oracle::any_double(rng);
  if (pick < 8 || !s.special) return mpfr_oracle::uniform(rng, s.scale);
  return s.special(rng);
}

struct tightness {
  double low = 0, high = 0;
  void add(double lo_ulps, double hi_ulps) {
    if (std::isfinite(lo_ulps)) low = std::max(low, lo_ulps);
    if (std::isfinite(hi_ulps)) high = std::max(high, hi_ulps);
  }
  void print(const char* name, long n) const {
    std::printf("[tightness] %-10s low %.3g ulp, high %.3g ulp over %ld samples\n", name, low, high, n);
  }
};

struct unary_case {
  const char* name;
  double (*low)(double);
  double (*high)(double);
  mpfr_oracle::unary_function exact;
  sampler inputs;
  double tight_below;  // tightness is measured for abs(x) below this
};

const unary_case unary_cases[] = {
    {"fsqrt", chcw::fsqrt_low, chcw::fsqrt_high, mpfr_sqrt, {1e3, nullptr}, INFINITY},
    {"flog", chcw::flog_low, chcw::flog_high, mpfr_log, {1e3, nullptr}, INFINITY},
    {"fexp", chcw::fexp_low, chcw::fexp_high, mpfr_exp, {750, nullptr}, INFINITY},
    {"facos", chcw::facos_low, chcw::facos_high, mpfr_acos, {1, near_one}, INFINITY},
    {"fasin", chcw::fasin_low, chcw::fasin_high, mpfr_asin, {1, near_one}, INFINITY},
    {"fcosh", chcw::fcosh_low, chcw::fcosh_high, mpfr_cosh, {720, nullptr}, INFINITY},
    {"fsinh", chcw::fsinh_low, chcw::fsinh_high, mpfr_sinh, {720, nullptr}, INFINITY},
    {"ftanh", chcw::ftanh_low, chcw::ftanh_high, mpfr_tanh, {25, nullptr}, INFINITY},
    {"fsin", chcw::fsin_low, chcw::fsin_high, mpfr_sin, {1e4, near_quadrant}, two_pow_63},
    {"fcos", chcw::fcos_low, chcw::fcos_high, mpfr_cos, {1e4, near_quadrant}, two_pow_63},
    {"ftan", chcw::ftan_low, chcw::ftan_high, mpfr_tan, {1e4, near_quadrant}, two_pow_63},
};

class Enclosure : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { mpfr_oracle::widen_exponent_range(); }
};

void check_unary(const unary_case& c, double x, tightness& t) {
  const double lo = c.low(x), hi = c.high(x);
  const big e = mpfr_oracle::exact(c.exact, x);
  ASSERT_TRUE(mpfr_oracle::encloses(lo, hi, e))
      << c.name << "(" << std::hexfloat << x << ") = [" << lo << ", " << hi << "], exact " << e.text();
  if (std::fabs(x) < c.tight_below) t.add(mpfr_oracle::ulps(lo, e), mpfr_oracle::ulps(hi, e));
}

TEST_F(Enclosure, UnaryBoundsHoldTheExactValue) {
  const long n = mpfr_oracle::sample_count(ci_samples);
  for (const auto& c : unary_cases) {
    tightness t;
    for (double x : edge_values) check_unary(c, x, t);
    std::mt19937_64 rng(20261214);
    for (long i = 0; i < n; ++i) check_unary(c, draw(rng, c.inputs), t);
    t.print(c.name, n);
  }
}

struct binary_case {
  const char* name;
  double (*low)(double, double);
  double (*high)(double, double);
  mpfr_oracle::binary_function exact;
  bool positive_finite_x_finite_y;  // the power's domain
};

int atan2_abscissa_first(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, mpfr_rnd_t rnd) {
  return mpfr_atan2(r, y, x, rnd);
}

const binary_case binary_cases[] = {
    {"fadd", chcw::fadd_low, chcw::fadd_high, mpfr_add, false},
    {"fsub", chcw::fsub_low, chcw::fsub_high, mpfr_sub, false},
    {"fmul", chcw::fmul_low, chcw::fmul_high, mpfr_mul, false},
    {"fdiv", chcw::fdiv_low, chcw::fdiv_high, mpfr_div, false},
    {"fatan", chcw::fatan_low, chcw::fatan_high, atan2_abscissa_first, false},
    {"flog_pow", chcw::flog_pow_low, chcw::flog_pow_high, mpfr_pow, true},
};

TEST_F(Enclosure, BinaryBoundsHoldTheExactValue) {
  const long n = mpfr_oracle::sample_count(ci_samples);
  for (const auto& c : binary_cases) {
    tightness t;
    std::mt19937_64 rng(1214);
    std::vector<std::pair<double, double>> inputs;
    for (double x : edge_values)
      for (double y : edge_values) inputs.emplace_back(x, y);
    for (long i = 0; i < n; ++i) {
      const bool small = rng() & 1;
      inputs.emplace_back(small ? mpfr_oracle::uniform(rng, 10) : mpfr_oracle::any_double(rng),
                          small ? mpfr_oracle::uniform(rng, 100) : mpfr_oracle::any_double(rng));
    }
    // Small integer second operands: the powers that intervals ask for.
    for (long i = 0; i < n / 4; ++i) {
      const double x = rng() & 1 ? mpfr_oracle::uniform(rng, 10) : mpfr_oracle::any_double(rng);
      inputs.emplace_back(x, static_cast<double>(static_cast<long>(rng() % 141) - 70));
    }
    for (auto [x, y] : inputs) {
      if (c.positive_finite_x_finite_y) {
        x = std::fabs(x);
        if (!(x > 0) || !std::isfinite(x) || !std::isfinite(y)) continue;
      }
      const double lo = c.low(x, y), hi = c.high(x, y);
      const big e = mpfr_oracle::exact(c.exact, x, y);
      ASSERT_TRUE(mpfr_oracle::encloses(lo, hi, e)) << c.name << "(" << std::hexfloat << x << ", " << y
                                                    << ") = [" << lo << ", " << hi << "], exact " << e.text();
      t.add(mpfr_oracle::ulps(lo, e), mpfr_oracle::ulps(hi, e));
    }
    t.print(c.name, n);
  }
}

// The exact range of cos (or sin) over [a, b], |a|, |b| < 2^63: the values
// at the ends, widened to 1 or -1 when an extreme (c + 4k) pi/2 lies inside
// (c = 0 and 2 for the cosine's peak and trough, 1 and 3 for the sine's).
void exact_range(double a, double b, bool cosine, big& lo, big& hi) {
  const auto f = cosine ? mpfr_cos : mpfr_sin;
  const big fa = mpfr_oracle::exact(f, a), fb = mpfr_oracle::exact(f, b);
  const bool a_lower = mpfr_cmp(fa.get(), fb.get()) <= 0;
  lo = a_lower ? fa : fb;
  hi = a_lower ? fb : fa;
  big half_pi;
  mpfr_const_pi(half_pi.get(), MPFR_RNDN);
  mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
  const int peak = cosine ? 0 : 1, trough = cosine ? 2 : 3;
  for (int c : {peak, trough}) {
    big k(a);  // k = ceil((a / (pi/2) - c) / 4); the extreme (c + 4k) pi/2
    mpfr_div(k.get(), k.get(), half_pi.get(), MPFR_RNDN);
    mpfr_sub_si(k.get(), k.get(), c, MPFR_RNDN);
    mpfr_div_2ui(k.get(), k.get(), 2, MPFR_RNDN);
    mpfr_ceil(k.get(), k.get());
    mpfr_mul_2ui(k.get(), k.get(), 2, MPFR_RNDN);
    mpfr_add_si(k.get(), k.get(), c, MPFR_RNDN);
    mpfr_mul(k.get(), k.get(), half_pi.get(), MPFR_RNDN);
    if (mpfr_cmp_d(k.get(), b) <= 0) mpfr_set_si(c == peak ? hi.get() : lo.get(), c == peak ? 1 : -1, MPFR_RNDN);
  }
}

TEST_F(Enclosure, IntervalSineAndCosineHoldTheExactRange) {
  const long n = mpfr_oracle::sample_count(ci_samples);
  std::mt19937_64 rng(42);
  const sampler ends{1e3, near_quadrant};
  for (bool cosine : {true, false}) {
    tightness t;
    for (long i = 0; i < n + static_cast<long>(edge_values.size()); ++i) {
      double a = i < static_cast<long>(edge_values.size()) ? edge_values[i] : draw(rng, ends);
      double b = a;
      switch (rng() % 4) {
        case 0: break;
        case 1: b = a + std::ldexp(static_cast<double>(rng() % 1000), -static_cast<int>(rng() % 60)); break;
        case 2: b = a + std::uniform_real_distribution<double>(0, 7)(rng); break;
        default: b = draw(rng, ends);
      }
      if (b < a) std::swap(a, b);
      double lo, hi;
      (cosine ? chcw::fcos_I : chcw::fsin_I)(a, b, lo, hi);
      const char* name = cosine ? "fcos_I" : "fsin_I";
      if (!(std::fabs(a) < two_pow_63 && std::fabs(b) < two_pow_63)) {
        ASSERT_TRUE(lo == -1 && hi == 1) << name << std::hexfloat << " [" << a << ", " << b << "]";
        continue;
      }
      big elo, ehi;
      exact_range(a, b, cosine, elo, ehi);
      ASSERT_TRUE(mpfr_cmp_d(elo.get(), lo) >= 0 && mpfr_cmp_d(ehi.get(), hi) <= 0)
          << name << std::hexfloat << " [" << a << ", " << b << "] = [" << lo << ", " << hi << "], exact ["
          << elo.text() << ", " << ehi.text() << "]";
      // Beyond 2^40 the test for an extreme inside is conservative by about
      // abs(a) * 4e-20 radians, which is not a matter of the last place.
      if (std::fabs(a) < 0x1p40 && std::fabs(b) < 0x1p40) {
        t.add(mpfr_oracle::ulps(lo, elo), mpfr_oracle::ulps(hi, ehi));
      }
    }
    t.print(cosine ? "fcos_I" : "fsin_I", n);
  }
}

}  // namespace
