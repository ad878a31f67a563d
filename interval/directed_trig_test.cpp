// Edge cases of the directed trigonometric bounds and of the interval sine
// and cosine.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "interval/chcw.hpp"
#include "platform/failure.hpp"

namespace {

using chcw::extended;

struct range_case {
  const char* what;
  bool cosine;
  extended a, b;
  double lo, hi;
};

TEST(DirectedTrig, IntervalSineAndCosine) {
  const extended inf = chcw::infinity, big = 0x1p63L;
  const std::vector<range_case> table = {
      {"cos [0, 0]", true, 0, 0, 1, 1},
      {"sin [0, 0]", false, 0, 0, 0, 0},
      {"sin [1, 2]: sin 1 down, 1 at pi/2", false, 1, 2, 0x1.aed548f090ceep-1, 1},
      {"cos [3, 4]: -1 at pi, cos 4 up", true, 3, 4, -1, -0x1.4eaa606db24c0p-1},
      {"cos [0, 7]", true, 0, 7, -1, 1},
      {"sin [0, 7]", false, 0, 7, -1, 1},
      {"cos of width 2pi down", true, -0x1.1ap-52L, 0x1.921fb54442d18p+2L, -1, 1},
      {"sin of width 2pi down", false, -0x1.1ap-52L, 0x1.921fb54442d18p+2L, -1, 1},
      {"cos [-2^63, 0]", true, -big, 0, -1, 1},
      {"sin [0, 2^63]", false, 0, big, -1, 1},
      {"cos [-inf, 0]", true, -inf, 0, -1, 1},
      {"sin [NaN, 1]", false, std::nanl(""), 1, -1, 1},
      {"cos [1, NaN]", true, 1, std::nanl(""), -1, 1},
      {"sin [-1, 1]", false, -1, 1, -0x1.aed548f090cefp-1, 0x1.aed548f090cefp-1},
      {"cos [-1, 1]", true, -1, 1, 0x1.14a280fb5068bp-1, 1},
      {"sin [1, -2^64], out of order", false, 1, -0x1p64L, -1, 1},
      {"cos [2^64, 1], out of order", true, 0x1p64L, 1, -1, 1},
  };
  for (const auto& c : table) {
    double lo = 0, hi = 0;
    (c.cosine ? chcw::fcos_I : chcw::fsin_I)(c.a, c.b, lo, hi);
    EXPECT_EQ(lo, c.lo) << c.what << std::hexfloat << " lo " << lo;
    EXPECT_EQ(hi, c.hi) << c.what << std::hexfloat << " hi " << hi;
  }
}

TEST(DirectedTrig, ScalarBoundsSymmetriesAndPoles) {
  for (extended x : {1e-30L, 0.5L, 1.0L, 2.0L, 100.0L, 1e10L, 1e18L, 1e25L}) {
    EXPECT_EQ(chcw::fsin_low_l(-x), -chcw::fsin_high_l(x)) << static_cast<double>(x);
    EXPECT_EQ(chcw::fcos_low_l(-x), chcw::fcos_low_l(x)) << static_cast<double>(x);
    EXPECT_EQ(chcw::ftan_low_l(-x), -chcw::ftan_high_l(x)) << static_cast<double>(x);
    EXPECT_LE(chcw::fsin_low_l(x), chcw::fsin_high_l(x));
  }
  // The double nearest pi/2 lies just below it: tan is about 1.633e16.
  const double x = 1.5707963267948966;
  EXPECT_LE(chcw::ftan_low(x), 1.633123935319537e16);
  EXPECT_GE(chcw::ftan_high(x), 1.633123935319537e16);
  EXPECT_GT(chcw::ftan_low(x), 1.6e16);
  for (double y : {NAN, INFINITY, -INFINITY}) {
    EXPECT_TRUE(std::isnan(chcw::fsin_low(y)) && std::isnan(chcw::fcos_high(y)) &&
                std::isnan(chcw::ftan_low(y)));
  }
}

TEST(DirectedTrig, PlainFunctionsStayInRange) {
  EXPECT_EQ(chcw::fsin(0), 0);
  EXPECT_EQ(chcw::fcos(0), 1);
  for (double x : {1e19, -3e30, 1e300}) {
    EXPECT_LE(std::fabs(chcw::fsin(x)), 1) << x;
    EXPECT_LE(std::fabs(chcw::fcos(x)), 1) << x;
  }
}

TEST(DirectedTrig, QuadrantValues) {
  const extended r = 0.25L;
  const double s = std::sin(0.25), c = std::cos(0.25);
  const double sine_table[] = {s, c, -s, -c}, cosine_table[] = {c, -s, -c, s};
  for (long q = 0; q < 4; ++q) {
    EXPECT_DOUBLE_EQ(static_cast<double>(chcw::fsin_reduction(r, q)), sine_table[q]) << q;
    EXPECT_DOUBLE_EQ(static_cast<double>(chcw::fcos_reduction(r, q)), cosine_table[q]) << q;
  }
  for (long q : {-1L, 4L}) {
    try {
      chcw::fcos_reduction(r, q);
      ADD_FAILURE() << q;
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), "fcos_reduction");
    }
    try {
      chcw::fsin_reduction(r, q);
      ADD_FAILURE() << q;
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), "fsin_reduction");
    }
  }
}

// The interval sine and cosine group their directed steps by rounding; the
// endpoint-by-endpoint form must give the same bits on every kind of
// interval: narrow and wide, out of order, single points, negative zero,
// both sides of the grouping limit 2^60, large arguments, near extremes.
TEST(DirectedTrig, GroupedEnclosuresMatchTheStepwiseOnes) {
  std::mt19937_64 g(14);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 70);
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  std::vector<std::pair<extended, extended>> cases = {
      {0, 0}, {-0.0, 0}, {-0.0, -0.0}, {1, 1}, {2, 1}, {-3, 3}, {0x1p60L, 0x1p60L}, {-0x1p60L, 0x1p60L},
      {0x1p60L, 0x1.0000000000001p60L}, {0x1p62L, 0x1p62L + 8}, {3.14159, 3.1416}, {1.5707963, 1.5707964}};
  for (int i = 0; i < 200000; ++i) {
    const double a = std::ldexp(unit(g), exponent(g));
    const double width = i % 3 == 0 ? 0.0 : std::ldexp(std::fabs(unit(g)), exponent(g) - 5);
    cases.emplace_back(a, i % 7 == 0 ? a - width : a + width);
    const double k = std::round(a);  // near multiples of pi/2
    cases.emplace_back(k * 1.5707963267948966, k * 1.5707963267948966 + width * 1e-9);
  }
  int failures = 0;
  for (const auto& [a, b] : cases) {
    for (bool cosine : {true, false}) {
      double lo = 0, hi = 0, step_lo = 0, step_hi = 0;
      (cosine ? chcw::fcos_I : chcw::fsin_I)(a, b, lo, hi);
      (cosine ? chcw::fcos_I_by_steps : chcw::fsin_I_by_steps)(a, b, step_lo, step_hi);
      if ((bits(lo) != bits(step_lo) || bits(hi) != bits(step_hi)) && ++failures <= 10) {
        ADD_FAILURE() << (cosine ? "cos [" : "sin [") << std::hexfloat << static_cast<double>(a) << ", "
                      << static_cast<double>(b) << "]: [" << lo << ", " << hi << "] instead of [" << step_lo
                      << ", " << step_hi << "]";
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
