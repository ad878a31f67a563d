/*
 * Checks the box width measures on a table, where NaN matches NaN, and on empty and point inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interval/interval.hpp"
#include "interval/interval_test_support.hpp"

namespace {

using interval_test::inf;

TEST(IntervalMeasure, BoxMeasures) {
  using Interval::box;
  const double nan = interval_test::nan;
  struct Case { box b; double max, mean; };
  // In {{1, 0}, {2, 2}} the widths are -1 and 0, so the maximum stays at its start 0 and the mean
  // is -0.5. In the last two cases inf - inf gives a NaN width: a later width 1 replaces it in the
  // maximum, but it stays in the sum.
  const Case cases[] = {
      {{{0, 1}, {0, 3}}, 3, 2},
      {{{0, 0.1}}, 0.1, 0.1},
      {{{0.1, 0.3}}, 0.19999999999999998, 0.19999999999999998},  // an exact difference
      {{{1, 0}, {2, 2}}, 0, -0.5},
      {{{0, 5}, {inf, inf}, {0, 1}}, 1, nan},
      {{{0, 5}, {0, 1}, {inf, inf}}, nan, nan},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(interval_test::same(Interval::size_max_X(c.b), c.max)) << Interval::size_max_X(c.b);
    EXPECT_TRUE(interval_test::same(Interval::size_mean_X(c.b), c.mean)) << Interval::size_mean_X(c.b);
  }
  EXPECT_EQ(Interval::size_max_X({}), 0.0);
  EXPECT_TRUE(std::isnan(Interval::size_mean_X({})));
  EXPECT_EQ(Interval::size_x({}), 0.0);
  EXPECT_EQ(Interval::size_x({-5, 3}), 5.0);
  EXPECT_EQ(Interval::size_I({0.1, 0.3}), 0.3 - 0.1);
}

}  // namespace
