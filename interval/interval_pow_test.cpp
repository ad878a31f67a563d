/*
 * Checks the square root, float_i and the four power operations. The expected bounds are built
 * from the same directed power primitives, so matching roundings are compared rather than fixed
 * digits. Further checks confirm that exact powers lie inside their bounds and that each failing
 * domain throws with the operation's name.
 */
#include <gtest/gtest.h>

#include <climits>

#include "interval/chcw.hpp"
#include "interval/fpu.hpp"
#include "interval/interval.hpp"
#include "interval/interval_test_support.hpp"

namespace {

using chcw::flog_pow_high;
using chcw::flog_pow_low;
using Interval::interval;
using interval_test::failure_text;
using interval_test::inf;

// t^y rounded down and up by the power primitives, which the bounds name.
double l(double t, double y) { return flog_pow_low(t, y); }
double h(double t, double y) { return flog_pow_high(t, y); }

TEST(IntervalPow, SquareRootAndIntegerEnclosure) {
  // The negative part of {-4, 9} is dropped, so the low bound is 0. The root of 2 lands on the two
  // adjacent doubles that enclose it.
  EXPECT_INTERVAL(Interval::sqrt_I({-4, 9}), (interval{0, 3}));
  EXPECT_INTERVAL(Interval::sqrt_I({4, 9}), (interval{2, 3}));
  EXPECT_INTERVAL(Interval::sqrt_I({2, 2}), (interval{1.4142135623730949, 1.4142135623730951}));
  EXPECT_INTERVAL(Interval::float_i(3), (interval{3, 3}));
#if LONG_MAX > 0x7fffffffL
  const long beyond = (1L << 53) + 1;
  EXPECT_INTERVAL(Interval::float_i(beyond), (interval{0x1p53, 0x1p53 + 2}));
  const long integers[] = {0, -7, (1L << 53) - 1, 1L << 53, -beyond, LONG_MAX, LONG_MIN};
#else
  const long integers[] = {0, -7, LONG_MAX, LONG_MIN};
#endif
  // Each bound is the directed conversion of the integer.
  for (long n : integers) {
    EXPECT_INTERVAL(Interval::float_i(n), (interval{chcw::ffloat_low(n), chcw::ffloat_high(n)})) << n;
  }
}

// The exponent 2^53 + 1 is enclosed by [2^53, 2^53 + 2]; the bounds then
// pick the exponent that moves each power outward.
TEST(IntervalPow, IntegerPowers) {
  struct Case { interval a; long n; interval want; };
  // For {inf, inf} with n = 2, the square shortcut excludes +inf, so the bounds are 0 and +inf.
  // {-2, 4} with n = -1 holds 0 strictly inside with an odd power, so the result is the whole
  // line.
  const Case cases[] = {
      {{2, 3}, 0, {1, 1}},
      {{-inf, inf}, 0, {1, 1}},
      {{0, 0}, 2, {0, 0}},
      {{-4, 2}, 2, {0, h(4, 2)}},
      {{-4, 2}, 3, {-h(4, 3), h(2, 3)}},
      {{-4, -2}, 2, {l(2, 2), h(4, 2)}},
      {{-4, -2}, 3, {-h(4, 3), -l(2, 3)}},
      {{-4, -2}, -2, {l(4, -2), h(2, -2)}},
      {{-4, -2}, -1, {-h(2, -1), -l(4, -1)}},
      {{2, 3}, -1, {l(3, -1), h(2, -1)}},
      {{-2, 4}, -2, {l(4, -2), inf}},
      {{0, 4}, -1, {l(4, -1), inf}},
      {{-2, 0}, -1, {-inf, -l(2, -1)}},
      {{-2, 4}, -1, {-inf, inf}},
      {{inf, inf}, 2, {0, inf}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(Interval::pow_I_i(c.a, c.n), c.want) << c.n;
  // These powers are exact doubles, so the computed bounds need only enclose them.
  const std::pair<interval, interval> exact[] = {
      {Interval::pow_I_i({-4, 2}, 2), {0, 16}},
      {Interval::pow_I_i({-4, -2}, 3), {-64, -8}},
      {Interval::pow_I_i({0.5, 2}, -2), {0.25, 4}},
  };
  for (const auto& [got, want] : exact) {
    EXPECT_LE(got.low, want.low);
    EXPECT_GE(got.high, want.high);
  }
}

TEST(IntervalPow, PowersWithADoubleExponent) {
  struct Case { interval a; double y; interval want; };
  // For {2, inf} with y = -1.5, the low bound is the power of +inf, which the helpers map to 0.
  // For {-2, 0} with y = -1, the odd power of the negative side runs to -inf.
  const Case cases[] = {
      {{0, 1}, 0.0, {1, 1}},
      {{-4, 9}, 0.5, {0, h(9, 0.5)}},       // the negative part is left out
      {{-2, 4}, 2.0, {0, h(4, 2)}},
      {{-2, 4}, 3.0, {-h(2, 3), h(4, 3)}},
      {{0, 4}, -0.5, {l(4, -0.5), inf}},
      {{-4, -2}, 2.0, {l(2, 2), h(4, 2)}},
      {{-4, -2}, -3.0, {-h(2, -3), -l(4, -3)}},
      {{2, 4}, 0.5, {l(2, 0.5), h(4, 0.5)}},
      {{2, inf}, -1.5, {0, h(2, -1.5)}},
      {{-2, 0}, -1.0, {-inf, -l(2, -1)}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(Interval::pow_I_f(c.a, c.y), c.want) << c.y;
}

TEST(IntervalPow, PowersWithAnIntervalExponent) {
  using Fpu::fpow_high;
  using Fpu::fpow_low;
  struct Case { interval a, b, want; };
  // The base is clipped at 0, so {-1, 4} acts as [0, 4]. With base 0, b.high = 0 gives the low
  // bound 1. The base {0.25, 4} crosses 1 under exponents of both signs, so two corners are tried
  // for each bound.
  const Case cases[] = {
      {{-1, 4}, {0.5, 0.5}, {0, fpow_high(4, 0.5)}},
      {{0, 0}, {1, 2}, {0, 0}},
      {{0, 4}, {0, 0}, {1, fpow_high(4, 0)}},
      {{0, 0.5}, {-2, -1}, {fpow_low(0.5, -1), inf}},
      {{0, 4}, {-1, 1}, {0, inf}},
      {{2, 4}, {-1, 1}, {fpow_low(4, -1), fpow_high(4, 1)}},
      {{0.25, 0.5}, {-1, 1}, {fpow_low(0.25, 1), fpow_high(0.25, -1)}},
      {{0.25, 4}, {-1, 1}, {std::min(fpow_low(0.25, 1), fpow_low(4, -1)),
                            std::max(fpow_high(0.25, -1), fpow_high(4, 1))}},
      {{2, 4}, {-2, -1}, {fpow_low(4, -2), fpow_high(2, -1)}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(Interval::pow_I_I(c.a, c.b), c.want);
}

TEST(IntervalPow, PowersOfADouble) {
  struct Case { double x; interval b, want; };
  // Base 0.5 is below 1, so an exponent reaching -inf gives the upper bound +inf, and one reaching
  // +inf gives the lower bound 0. Base 1 gives [1, 1] even over the whole line.
  const Case cases[] = {
      {2.0, {-1, 3}, {flog_pow_low(2, -1), flog_pow_high(2, 3)}},
      {0.5, {-inf, 1}, {flog_pow_low(0.5, 1), inf}},
      {0.5, {1, inf}, {0, flog_pow_high(0.5, 1)}},
      {2.0, {-inf, inf}, {0, inf}},
      {1.0, {-inf, inf}, {1, 1}},
      {0.0, {1, 2}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(Interval::pow_f_I(c.x, c.b), c.want) << c.x;
}

TEST(IntervalPow, FailuresNameTheOperation) {
  struct Case { std::function<void()> f; const char* text; };
  // Each domain error throws a Failure naming the operation. For example, pow_f_I fails for 0
  // raised to {-1, 0} because the exponent's top is not above 0.
  const Case cases[] = {
      {[] { Interval::sqrt_I({-4, -1}); }, "sqrt_I"},
      {[] { Interval::pow_I_i({0, 0}, 0); }, "pow_I_i"},
      {[] { Interval::pow_I_i({0, 0}, -2); }, "pow_I_i"},
      {[] { Interval::pow_I_i({0, 0}, -1); }, "pow_I_i"},
      {[] { Interval::pow_I_f({-8, -1}, 0.5); }, "**$."},
      {[] { Interval::pow_I_f({0, 0}, -1.0); }, "**$."},
      {[] { Interval::pow_I_f({0, 0}, 0.0); }, "**$."},
      {[] { Interval::pow_I_f({-1, 0}, -0.5); }, "**$."},
      {[] { Interval::pow_I_I({0, 0}, {-1, 0}); }, "**$"},
      {[] { Interval::pow_I_I({-2, -1}, {1, 1}); }, "**$"},
      {[] { Interval::pow_f_I(0.0, {-1, 0}); }, "**.$"},
      {[] { Interval::pow_f_I(-2.0, {1, 2}); }, "**.$"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_text(c.f), c.text);
}

}  // namespace
