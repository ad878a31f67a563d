// Edge cases of the directed elementary functions: exact results stay
// exact, special arguments give the stated infinities, zeros and NaNs, and
// the bounds straddle the constants they are known to enclose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "interval/chcw.hpp"
#include "interval/directed_test_support.hpp"

namespace {

using chcw::extended;

// Checks the double- and extended-level bounds of the directed elementary functions against values
// whose side of the exact result is known. One table pairs each call with an expected special or
// exact value and hands it to check_all. A second table requires each lower and upper bound to
// equal two adjacent doubles around a constant, so the enclosure is one unit wide. A third test
// crosses the expm1 window edge and checks the sign symmetries of sinh, tanh and cosh.
constexpr double largest = std::numeric_limits<double>::max();
constexpr double tiniest = std::numeric_limits<double>::denorm_min();
// Each constant states its rounding side. e and pi lie just below the exact values, so the exact
// value sits between them and the next double up. sqrt2 lies just above, so the exact root sits
// between its predecessor and itself, as the fsqrt_low(2) and fsqrt_high(2) rows expect.
constexpr double e = 2.718281828459045;        // rounded down
constexpr double pi = 3.141592653589793;       // rounded down
constexpr double sqrt2 = 1.4142135623730951;   // rounded up

using directed_test::check_all;
using directed_test::expectation;

TEST(DirectedElementary, SpecialAndExactValues) {
  // Where the result leaves the double range, the two bounds part. For example, e^710 exceeds the
  // largest double, so fexp_low gives largest and fexp_high gives infinity. Likewise fexp(-800)
  // gives 0 below and denorm_min above.
  const std::vector<expectation> table = {
      {"fexp_low(0)", chcw::fexp_low(0), 1},
      {"fexp_high(0)", chcw::fexp_high(0), 1},
      {"fexp(0)", chcw::fexp(0), 1},
      {"fexp_low(+inf)", chcw::fexp_low(INFINITY), INFINITY},
      {"fexp_high(-inf)", chcw::fexp_high(-INFINITY), 0},
      {"fexp_low(NaN)", chcw::fexp_low(NAN), NAN},
      {"fexp_low(710)", chcw::fexp_low(710), largest},
      {"fexp_high(710)", chcw::fexp_high(710), INFINITY},
      {"fexp_low(-800)", chcw::fexp_low(-800), 0},
      {"fexp_high(-800)", chcw::fexp_high(-800), std::numeric_limits<double>::denorm_min()},
      {"flog_low(1)", chcw::flog_low(1), 0},
      {"flog_high(1)", chcw::flog_high(1), 0},
      {"flog(0)", chcw::flog(0), -INFINITY},
      {"flog_low(-1)", chcw::flog_low(-1), NAN},
      {"fsqrt_low(2)", chcw::fsqrt_low(2), std::nextafter(sqrt2, 0)},
      {"fsqrt_high(2)", chcw::fsqrt_high(2), sqrt2},
      {"fsqrt_low(4)", chcw::fsqrt_low(4), 2},
      {"fsqrt_high(4)", chcw::fsqrt_high(4), 2},
      {"fsqrt_low(-1)", chcw::fsqrt_low(-1), NAN},
      {"facos_low(1)", chcw::facos_low(1), 0},
      {"facos_high(1)", chcw::facos_high(1), 0},
      {"facos_low(2)", chcw::facos_low(2), NAN},
      {"fasin(0)", chcw::fasin(0), 0},
      {"fasin_high(1.5)", chcw::fasin_high(1.5), NAN},
      {"fatan(1, 0)", chcw::fatan(1, 0), 0},
      {"fatan(0, 1)", chcw::fatan(0, 1), pi / 2},
      {"fcosh_low(1e-300)", chcw::fcosh_low(1e-300), 1},
      {"fcosh_high(0)", chcw::fcosh_high(0), 1},
      {"fcosh_low(+inf)", chcw::fcosh_low(INFINITY), INFINITY},
      {"fcosh_high(-inf)", chcw::fcosh_high(-INFINITY), INFINITY},
      {"fsinh(+inf)", chcw::fsinh(INFINITY), INFINITY},
      {"fsinh(-inf)", chcw::fsinh(-INFINITY), -INFINITY},
      {"fsinh_low(0)", chcw::fsinh_low(0), 0},
      {"ftanh_low(+inf)", chcw::ftanh_low(INFINITY), 1},
      {"ftanh_high(+inf)", chcw::ftanh_high(INFINITY), 1},
      {"ftanh_low(-1e5)", chcw::ftanh_low(-1e5), -1},
      {"ftanh_high(1e5)", chcw::ftanh_high(1e5), 1},
      {"ftanh_low(NaN)", chcw::ftanh_low(NAN), NAN},
      {"flog_pow_low(2, 10)", chcw::flog_pow_low(2, 10), 1024},
      {"flog_pow_high(2, 10)", chcw::flog_pow_high(2, 10), 1024},
      // Small integer exponents multiply exactly where the power is a double.
      {"flog_pow_low(3, 5)", chcw::flog_pow_low(3, 5), 243},
      {"flog_pow_high(3, 5)", chcw::flog_pow_high(3, 5), 243},
      {"flog_pow_low(0.5, -3)", chcw::flog_pow_low(0.5, -3), 8},
      {"flog_pow_high(7, 0)", chcw::flog_pow_high(7, 0), 1},
      {"flog_pow_low(1e300, 64)", chcw::flog_pow_low(1e300, 64), largest},
      {"flog_pow_high(1e300, 64)", chcw::flog_pow_high(1e300, 64), INFINITY},
      {"flog_pow_low(1e300, -64)", chcw::flog_pow_low(1e300, -64), 0},
      {"flog_pow_high(1e-300, 64)", chcw::flog_pow_high(1e-300, 64), tiniest},
      {"flog_pow_low(0, 3)", chcw::flog_pow_low(0, 3), 0},
      {"flog_pow_low(-2, 2)", chcw::flog_pow_low(-2, 2), NAN},
      {"flog_pow_low(1e300, 1e300)", chcw::flog_pow_low(1e300, 1e300), largest},
      {"flog_pow_high(1e300, 1e300)", chcw::flog_pow_high(1e300, 1e300), INFINITY},
  };
  check_all(table);
}

struct straddle {
  const char* what;
  double low, high;
  // Because below and above are adjacent, requiring both equalities leaves the bounds no room to
  // be wider than one unit.
  double below, above;  // two adjacent doubles around the exact value
};

TEST(DirectedElementary, BoundsStraddleKnownConstants) {
  // Stepping toward 4 gives the next double up, since both e and pi are below 4.
  const double next_e = std::nextafter(e, 4), next_pi = std::nextafter(pi, 4);
  // Rounded up, so exp(-1) lies between its predecessor and itself.
  const double inv_e = 0.36787944117144233;  // rounded up
  const std::vector<straddle> table = {
      {"exp(1)", chcw::fexp_low(1), chcw::fexp_high(1), e, next_e},
      {"exp(-1)", chcw::fexp_low(-1), chcw::fexp_high(-1), std::nextafter(inv_e, 0), inv_e},
      {"acos(-1)", chcw::facos_low(-1), chcw::facos_high(-1), pi, next_pi},
      {"atan2(0, -1)", chcw::fatan_low(-1, 0), chcw::fatan_high(-1, 0), pi, next_pi},
      {"asin(1)", chcw::fasin_low(1), chcw::fasin_high(1), pi / 2, next_pi / 2},
      {"-asin(-1)", -chcw::fasin_high(-1), -chcw::fasin_low(-1), pi / 2, next_pi / 2},
      // Near abs(x) = 1, where 1 - x*x would cancel.
      {"asin(1 - 2^-53)", chcw::fasin_low(0x1.fffffffffffffp-1), chcw::fasin_high(0x1.fffffffffffffp-1),
       0x1.921fb50442d18p+0, 0x1.921fb50442d19p+0},
      {"asin(-1 + 2^-21)", chcw::fasin_low(-0x1.ffffe00000000p-1), chcw::fasin_high(-0x1.ffffe00000000p-1),
       -0x1.91c532ca3026ap+0, -0x1.91c532ca30269p+0},
      {"log(e)", chcw::flog_low(e), chcw::flog_high(e), std::nextafter(1.0, 0), 1},
  };
  for (const auto& s : table) {
    EXPECT_EQ(s.low, s.below) << s.what;
    EXPECT_EQ(s.high, s.above) << s.what;
  }
}

TEST(DirectedElementary, Expm1WindowAndSymmetries) {
  // 0.6 lies in the window, the next extended value above it does not; the
  // two ways agree to within the rounding.
  const extended inside = 0.6, outside = std::nextafter(static_cast<extended>(0.6), 1.0L);
  EXPECT_NEAR(static_cast<double>(chcw::fexm1_l(inside)), std::expm1(0.6), 1e-15);
  EXPECT_NEAR(static_cast<double>(chcw::fexm1_l(outside)), std::expm1(0.6), 1e-15);
  EXPECT_LE(chcw::fexm1_low_l(inside), chcw::fexm1_high_l(inside));
  EXPECT_EQ(chcw::fexm1_low_l(chcw::neg_infinity), -1.0L);
  EXPECT_EQ(chcw::fexm1_high_l(chcw::infinity), chcw::infinity);
  // fsinh_low and ftanh_high are built from their opposite bound at -x, so negation must match
  // exactly. fcosh_low adds the same two exponentials in swapped order, so it gives the same value
  // at x and -x.
  for (double x : {1e-300, 0.3, 1.0, 20.0, 700.0}) {
    EXPECT_EQ(chcw::fsinh_low(-x), -chcw::fsinh_high(x)) << x;
    EXPECT_EQ(chcw::ftanh_low(-x), -chcw::ftanh_high(x)) << x;
    EXPECT_EQ(chcw::fcosh_low(-x), chcw::fcosh_low(x)) << x;
  }
}

}  // namespace
