#include <gtest/gtest.h>

#include "interval/fpu.hpp"
#include "interval/interval_test_support.hpp"

namespace {

using interval_test::inf;
using interval_test::nan;
using interval_test::same;

// The fixed results do not depend on the direction: all three forms agree.
TEST(Fpu, SpecialCasesOfThePowerFamily) {
  struct Case { double x, y, want; };
  const Case cases[] = {
      {0.0, 0.0, nan}, {0.0, -inf, nan}, {0.0, -0.5, inf}, {0.0, nan, inf}, {0.0, 2.5, 0.0},
      {-0.0, 3.0, 0.0}, {-0.0, -3.0, -inf}, {-0.0, -2.0, inf}, {-0.0, -0.5, nan}, {-0.0, nan, nan},
      {inf, 0.0, 1.0}, {inf, -2.0, 0.0}, {inf, nan, inf}, {inf, 0.5, inf},
      {-inf, 3.0, -inf}, {-inf, 2.0, inf}, {-inf, -3.0, 0.0}, {-inf, 0.0, 1.0}, {-inf, 0.5, nan},
      {-inf, inf, nan}, {-inf, nan, nan},
      {0.5, inf, 0.0}, {1.0, inf, 1.0}, {2.0, inf, inf},
      {0.5, -inf, inf}, {1.0, -inf, 1.0}, {2.0, -inf, 0.0},
      {-2.0, 0.5, nan}, {-2.0, inf, nan}, {-2.0, -inf, nan}, {-2.0, nan, nan},
      {nan, 2.0, nan}, {nan, 3.0, nan}, {nan, 0.5, nan}, {nan, 0.0, nan},
  };
  for (const Case& c : cases) {
    for (auto power : {Fpu::fpow, Fpu::fpow_low, Fpu::fpow_high}) {
      EXPECT_TRUE(same(power(c.x, c.y), c.want)) << c.x << " ^ " << c.y << " gave " << power(c.x, c.y);
    }
  }
}

TEST(Fpu, NegativeBasesTakeThePowerOfTheMagnitude) {
  EXPECT_EQ(Fpu::fpow(-2.0, 3.0), -8.0);
  EXPECT_EQ(Fpu::fpow(-2.0, -1.0), -0.5);
  EXPECT_EQ(Fpu::fpow(-3.0, 2.0), 9.0);
  // An odd power rounds the magnitude the opposite way before the negation.
  EXPECT_EQ(Fpu::fpow_low(-1.1, 3.0), -Fpu::flog_pow_high(1.1, 3.0));
  EXPECT_EQ(Fpu::fpow_high(-1.1, 3.0), -Fpu::flog_pow_low(1.1, 3.0));
  EXPECT_EQ(Fpu::fpow_low(-1.1, 2.0), Fpu::flog_pow_low(1.1, 2.0));
  EXPECT_EQ(Fpu::fpow_high(-1.1, -2.0), Fpu::flog_pow_high(1.1, -2.0));
  EXPECT_LT(Fpu::fpow_low(-1.1, 3.0), Fpu::fpow_high(-1.1, 3.0));
  // Every integer of magnitude 2^53 or more is even.
  EXPECT_EQ(Fpu::fpow(-1.0, 0x1p60), 1.0);
}

TEST(Fpu, PositiveBasesAreBoundedEachWay) {
  const struct { double x, y; } cases[] = {{2, 10}, {1.1, 3}, {10, -2}, {0.3, 0.7}, {1e-300, 2}, {1e300, 2}};
  for (const auto& c : cases) {
    EXPECT_LE(Fpu::fpow_low(c.x, c.y), Fpu::fpow(c.x, c.y)) << c.x << " ^ " << c.y;
    EXPECT_LE(Fpu::fpow(c.x, c.y), Fpu::fpow_high(c.x, c.y)) << c.x << " ^ " << c.y;
  }
  EXPECT_EQ(Fpu::fpow_high(1e300, 2), inf);
  EXPECT_EQ(Fpu::fpow_low(1e300, 2), 1.7976931348623157e308);
}

}  // namespace
