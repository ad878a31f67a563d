#pragma once
// Test-only oracle: exact values at 256 bits with MPFR, the distance of a
// double bound to an exact value in units in the last place, and a random
// double generator that reaches every magnitude, sign and special value.
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>

namespace mpfr_oracle {

inline constexpr mpfr_prec_t precision = 256;

// An MPFR number of `precision` bits, owned.
class big {
 public:
  big();
  explicit big(double x);  // exact
  ~big();
  big(const big& other);
  big& operator=(const big& other);
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }
  bool is_nan() const { return mpfr_nan_p(value_) != 0; }
  std::string text() const;  // for failure messages

 private:
  mpfr_t value_;
};

// Widens MPFR's exponent range to its maximum, so that results far beyond
// the double range neither overflow nor underflow. Call once per process.
void widen_exponent_range();

// y = f(x) at 256 bits, rounded to nearest.
using unary_function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using binary_function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
big exact(unary_function f, double x);
big exact(binary_function f, double x, double y);

// lo <= exact <= hi; with a NaN exact value, both bounds must be NaN.
bool encloses(double lo, double hi, const big& exact);

// abs(bound - exact) in units of the last place of the double nearest to
// exact (subnormal spacing below the normal range); 0 for an equal infinite
// bound; infinity when exact lies beyond the double range or is NaN.
double ulps(double bound, const big& exact);

// Doubles of every kind: signed zeros, infinities, NaN, the largest and the
// smallest values, subnormals, and normal values with a uniform exponent.
double any_double(std::mt19937_64& rng);
// A double uniform in [-scale, scale].
double uniform(std::mt19937_64& rng, double scale);

// The number of samples of an enclosure test: `ci_samples`, or the value of
// the environment variable ENCLOSURE_SAMPLES when it is set.
long sample_count(long ci_samples);

}  // namespace mpfr_oracle
