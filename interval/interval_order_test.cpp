/*
 * Checks the order operations bound by bound, telling -0.0 from +0.0 and following NaN bounds.
 */
#include <gtest/gtest.h>

#include "interval/interval.hpp"
#include "interval/interval_test_support.hpp"

namespace {

using Interval::interval;
using interval_test::inf;
using interval_test::nan;

TEST(IntervalOrder, UnaryOperations) {
  struct Case { interval (*op)(interval); interval a, want; };
  // abs_I of {-3, 2} straddles 0, which gives [0, 3]. truncate_I rounds outward, flooring the low
  // bound and taking the ceiling of the high one.
  const Case cases[] = {
      {Interval::abs_I, {-3, 2}, {0, 3}},
      {Interval::abs_I, {-3, -2}, {2, 3}},
      {Interval::abs_I, {1, 2}, {1, 2}},
      {Interval::abs_I, {-1, nan}, {0, nan}},  // generic max: NaN second yields NaN
      {Interval::sgn_I, {-2, 0}, {-1, 0}},
      {Interval::sgn_I, {-0.0, 5}, {0, 1}},
      {Interval::sgn_I, {nan, -inf}, {-1, -1}},  // NaN lies below every number
      {Interval::truncate_I, {0.5, 1.5}, {0, 2}},
      {Interval::truncate_I, {-0.5, 0.5}, {-1, 1}},
  };
  for (const Case& c : cases) EXPECT_SAME_INTERVAL(c.op(c.a), c.want);
}

TEST(IntervalOrder, BinaryOperationsUseTheGenericExtrema) {
  struct Case { interval (*op)(interval, interval); interval a, b, want; };
  // For {nan, 1} and {3, nan}, the number 3 replaces the low NaN, but the high NaN arrives second
  // and is kept.
  const Case cases[] = {
      {Interval::union_I_I, {0, 1}, {3, 4}, {0, 4}},  // the gap is included
      {Interval::union_I_I, {nan, 1}, {3, nan}, {3, nan}},
      {Interval::max_I_I, {0, 5}, {3, 4}, {3, 5}},
      {Interval::min_I_I, {0, 5}, {3, 4}, {0, 4}},
      {Interval::min_I_I, {-0.0, 0.0}, {0.0, -0.0}, {-0.0, 0.0}},  // ties keep the first
  };
  for (const Case& c : cases) EXPECT_SAME_INTERVAL(c.op(c.a, c.b), c.want);
}

TEST(IntervalOrder, CompareIF) {
  struct Case { double x; int want; };
  // Against [1, 2], x = 3 lies above and gives 1. Both ends count as inside and give 0. Both 0 and
  // NaN fail both tests and give -1.
  const Case cases[] = {{3, 1}, {1, 0}, {1.5, 0}, {2, 0}, {0, -1}, {nan, -1}};
  for (const Case& c : cases) EXPECT_EQ(Interval::compare_I_f({1, 2}, c.x), c.want) << c.x;
}

}  // namespace
