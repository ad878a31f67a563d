/*
 * Wraps MPFR numbers at a fixed 256-bit precision, so tests can compute reference values. The
 * helpers then check that a pair of double bounds encloses a reference value and measure a bound's
 * gap to it in units in the last place. Random doubles are built directly from their bit fields,
 * and an environment variable can override the sample count.
 */
#include "interval/mpfr_oracle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace mpfr_oracle {

big::big() { mpfr_init2(value_, precision); }
big::big(double x) {
  mpfr_init2(value_, precision);
  mpfr_set_d(value_, x, MPFR_RNDN);
}
big::~big() { mpfr_clear(value_); }
big::big(const big& other) {
  mpfr_init2(value_, precision);
  mpfr_set(value_, other.value_, MPFR_RNDN);
}
// Assignment copies into the already initialised value_. Both sides have the same precision, so
// the copy is exact.
big& big::operator=(const big& other) {
  mpfr_set(value_, other.value_, MPFR_RNDN);
  return *this;
}

std::string big::text() const {
  char* s = nullptr;
  // mpfr_asprintf allocates the text, so it is released with mpfr_free_str. A null result becomes
  // "?".
  mpfr_asprintf(&s, "%.25Rg", value_);
  std::string out = s ? s : "?";
  mpfr_free_str(s);
  return out;
}

void widen_exponent_range() {
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
}

big exact(unary_function f, double x) {
  big in(x), out;
  f(out.get(), in.get(), MPFR_RNDN);
  return out;
}

big exact(binary_function f, double x, double y) {
  big a(x), b(y), out;
  f(out.get(), a.get(), b.get(), MPFR_RNDN);
  return out;
}

// mpfr_cmp_d compares the exact value with each bound without rounding, so a bound that is one ulp
// off is caught.
bool encloses(double lo, double hi, const big& exact) {
  if (exact.is_nan()) return std::isnan(lo) && std::isnan(hi);
  if (std::isnan(lo) || std::isnan(hi)) return false;
  return mpfr_cmp_d(exact.get(), lo) >= 0 && mpfr_cmp_d(exact.get(), hi) <= 0;
}

double ulps(double bound, const big& exact) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  if (exact.is_nan() || std::isnan(bound)) return inf;
  if (mpfr_inf_p(exact.get())) return std::isinf(bound) && (bound > 0) == (mpfr_sgn(exact.get()) > 0) ? 0 : inf;
  const double nearest = mpfr_get_d(exact.get(), MPFR_RNDN);
  if (std::isinf(nearest)) return inf;
  if (std::isinf(bound)) return inf;
  // The spacing of doubles around `nearest`: 2^(e - 53) for a normal value
  // with exponent e (1 <= m < 2 convention: ilogb), 2^-1074 below.
  const int e = nearest == 0 ? -1074 : std::max(std::ilogb(nearest) - 52, -1074);
  big diff(bound);
  mpfr_sub(diff.get(), diff.get(), exact.get(), MPFR_RNDN);
  mpfr_abs(diff.get(), diff.get(), MPFR_RNDN);
  mpfr_mul_2si(diff.get(), diff.get(), -e, MPFR_RNDN);
  // Rounding up keeps the reported distance from understating.
  return mpfr_get_d(diff.get(), MPFR_RNDU);
}

double any_double(std::mt19937_64& rng) {
  static const double specials[] = {
      0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
      -std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      -std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
      -std::numeric_limits<double>::denorm_min(), 1.0, -1.0};
  // pick < 4 gives a special value (4%). Picks 4 to 9 give a zero exponent field, which yields
  // subnormals or zeros. The rest get a biased exponent of 1 to 2046, which never forms an
  // infinity or NaN.
  const std::uint64_t pick = rng() % 100;
  if (pick < 4) return specials[rng() % (sizeof specials / sizeof specials[0])];
  const std::uint64_t sign = (rng() & 1) << 63;
  const std::uint64_t mantissa = rng() & ((std::uint64_t{1} << 52) - 1);
  // 6%: subnormal; otherwise a biased exponent uniform in 1..2046.
  const std::uint64_t exponent = pick < 10 ? 0 : 1 + rng() % 2046;
  const std::uint64_t bits = sign | (exponent << 52) | mantissa;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

double uniform(std::mt19937_64& rng, double scale) {
  return std::uniform_real_distribution<double>(-scale, scale)(rng);
}

long sample_count(long ci_samples) {
  if (const char* s = std::getenv("ENCLOSURE_SAMPLES")) {
    char* end = nullptr;
    // Leading digits count, so "12x" gives 12. Text with no digits, zero or a negative value falls
    // back to ci_samples.
    const long n = std::strtol(s, &end, 10);
    if (end != s && n > 0) return n;
  }
  return ci_samples;
}

}  // namespace mpfr_oracle
