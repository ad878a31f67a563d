#include <gtest/gtest.h>

#include "interval/chcw.hpp"
#include "interval/chcw_interval.hpp"
#include "interval/interval.hpp"
#include "interval/interval_test_support.hpp"

namespace {

using Interval::interval;
using interval_test::failure_text;
using interval_test::inf;
using interval_test::nan;
using Binary = interval (*)(interval, interval);

const double third_low = 0.3333333333333333;
const double third_high = 0.33333333333333337;

TEST(IntervalArith, SumsAndDifferencesRoundOutward) {
  struct Case { interval got, want; };
  const Case cases[] = {
      {interval{1, 1} + interval{1e-30, 1e-30}, {1, 1.0000000000000002}},
      {interval{1, 1} - interval{1e-30, 1e-30}, {0.99999999999999989, 1}},
      {interval{1, 2} + 0.5, {1.5, 2.5}},
      {0.5 + interval{1, 2}, {1.5, 2.5}},
      {interval{1, 2} - interval{0.5, 3}, {-2, 1.5}},
      {interval{1, 2} - 1e-30, {0.99999999999999989, 2}},
      {1.0 - interval{0, 1e-30}, {0.99999999999999989, 1}},
      {interval{2, 1} + interval{0, 0}, {2, 1}},  // bounds out of order pass through
      {-interval{-inf, 3}, {-3, inf}},
      {interval{-inf, 1} + interval{inf, inf}, {nan, inf}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(c.got, c.want);
}

TEST(IntervalArith, ProductsBySignClass) {
  struct Case { interval a, b, want; };
  const Case cases[] = {
      {{-2, -1}, {-4, -3}, {3, 8}},    // N N
      {{-2, -1}, {3, 4}, {-8, -3}},    // N P
      {{-2, -1}, {-3, 4}, {-8, 6}},    // N M
      {{1, 2}, {-4, -3}, {-8, -3}},    // P N
      {{1, 2}, {3, 4}, {3, 8}},        // P P
      {{1, 2}, {-3, 4}, {-6, 8}},      // P M
      {{-1, 2}, {-4, -3}, {-8, 4}},    // M N
      {{-1, 2}, {3, 4}, {-4, 8}},      // M P
      {{-1, 2}, {-3, 4}, {-6, 8}},     // M M: min of -4 and -6, max of 3 and 8
      {{0, 0}, {-inf, inf}, {0, 0}},
      {{-0.0, 0.0}, {1, 2}, {0, 0}},
      {{nan, 1}, {2, 3}, {nan, 3}},    // a NaN low bound makes the class M
      {{1e300, 1e300}, {1e300, 1e300}, {1.7976931348623157e308, inf}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(c.a * c.b, c.want) << interval_test::show(c.a);
}

TEST(IntervalArith, ProductAndQuotientByADouble) {
  struct Case { interval got, want; };
  const Case cases[] = {
      {interval{1, 2} * -3.0, {-6, -3}},
      {interval{1, 2} * 0.0, {0, 0}},
      {-0.0 * interval{-inf, inf}, {0, 0}},
      {2.0 * interval{1, 3}, {2, 6}},
      {interval{1, 1} / 3.0, {third_low, third_high}},
      {interval{1, 2} / -2.0, {-1, -0.5}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(c.got, c.want);
}

TEST(IntervalArith, QuotientByAnInterval) {
  struct Case { interval a, b, want; };
  const Case cases[] = {
      {{1, 2}, {1, 4}, {0.25, 2}},
      {{1, 2}, {-1, 0}, {-inf, -1}},
      {{-2, -1}, {0, 1}, {-inf, -1}},
      {{0, 1}, {-1, 1}, {-inf, inf}},
      {{0, 0}, {-1, 1}, {0, 0}},
      {{-1, 2}, {-2, -1}, {-2, 1}},
      {{-1, 2}, {1, 2}, {-1, 2}},
      {{-2, -1}, {-4, 0}, {0.25, inf}},
      {{1, 1}, {3, 3}, {third_low, third_high}},
      {{nan, 1}, {1, 2}, {nan, 1}},     // plain tests on the dividend: NaN is not <= 0
      {{1, 2}, {nan, 2}, {-inf, inf}},  // ordered tests on the divisor: NaN lies below 0
  };
  for (const Case& c : cases) EXPECT_INTERVAL(c.a / c.b, c.want) << interval_test::show(c.a);
}

TEST(IntervalArith, ReciprocalsOfIntervals) {
  struct Case { double x; interval b, want; };
  const Case cases[] = {
      {1, {0, 2}, {0.5, inf}},
      {-1, {0, 2}, {-inf, -0.5}},
      {0, {1, 2}, {0, 0}},
      {1, {-2, 0}, {-inf, -0.5}},
      {-1, {-2, 0}, {0.5, inf}},
      {1, {-1, 1}, {-inf, inf}},
      {1, {3, 3}, {third_low, third_high}},
      {-1, {-3, -3}, {third_low, third_high}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(c.x / c.b, c.want) << c.x;
  const interval inverses[][2] = {
      {{0, 4}, {0.25, inf}}, {{-2, 0}, {-inf, -0.5}}, {{-1, 1}, {-inf, inf}}, {{3, 3}, {third_low, third_high}},
      {{nan, 2}, {-inf, inf}}};
  for (const auto& c : inverses) EXPECT_INTERVAL(Interval::inv_I(c[0]), c[1]);
}

TEST(IntervalArith, Remainders) {
  struct Case { interval a; double x; interval want; };
  const Case cases[] = {
      {{0.5, 0.7}, 1, {0.5, 0.7}},
      {{0.5, 1.5}, 1, {0, 1}},   // not narrower than the modulus
      {{0.7, 1.2}, 1, {0, 1}},   // the remainders wrap
      {{-3, 2}, -2.5, {-2.5, 2}},
      {{-0.7, -0.5}, 1, {-0.7, -0.5}},
      {{-1.2, -0.7}, 1, {-1, 0}},
      {{5.5, 5.75}, 2, {1.5, 1.75}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(Interval::mod_I_f(c.a, c.x), c.want);
}

TEST(IntervalArith, DivisionsByZeroFailWithTheOperationsName) {
  struct Case { std::function<void()> f; const char* text; };
  const Case cases[] = {
      {[] { interval{1, 2} / interval{0, 0}; }, "/$"},
      {[] { interval{1, 2} / interval{-0.0, 0.0}; }, "/$"},
      {[] { interval{1, 2} / 0.0; }, "/$."},
      {[] { 0.0 / interval{0, 0}; }, "/.$"},
      {[] { 1.0 / interval{0, 0}; }, "/.$"},
      {[] { Interval::inv_I({0, 0}); }, "inv_I"},
      {[] { Interval::mod_I_f({1, 2}, 0.0); }, "mod_I_f"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_text(c.f), c.text);
}

TEST(IntervalArith, NamedFormsMatchTheOperators) {
  const interval a{-1, 2}, b{3, 5};
  const Binary binaries[][2] = {
      {Interval::add_I_I, [](interval x, interval y) { return x + y; }},
      {Interval::sub_I_I, [](interval x, interval y) { return x - y; }},
      {Interval::mul_I_I, [](interval x, interval y) { return x * y; }},
      {Interval::div_I_I, [](interval x, interval y) { return x / y; }},
  };
  for (const auto& pair : binaries) EXPECT_INTERVAL(pair[0](a, b), pair[1](a, b));
  EXPECT_INTERVAL(chcw::fadd_I(a, b), a + b);
  EXPECT_INTERVAL(Interval::add_f_I(0.1, a), Interval::add_I_f(a, 0.1));
  EXPECT_INTERVAL(Interval::sub_f_I(0.1, a), chcw::fsub_x_I(0.1, a));
  EXPECT_INTERVAL(Interval::sub_I_f(a, 0.1), chcw::fsub_I_x(a, 0.1));
  EXPECT_INTERVAL(Interval::mul_f_I(-0.1, a), Interval::mul_I_f(a, -0.1));
  EXPECT_INTERVAL(Interval::div_f_I(0.1, b), 0.1 / b);
  EXPECT_INTERVAL(Interval::div_I_f(a, 0.1), a / 0.1);
  EXPECT_INTERVAL(Interval::neg_I(a), (interval{-2, 1}));
}

// Each bound equals the directed primitive on the same operands, across
// overflow, underflow and inexact cases, and round-to-nearest holds after.
TEST(IntervalArith, BoundsMatchTheDirectedPrimitives) {
  const double operands[][2] = {{1, 0x1p-60}, {1, 3}, {1e300, 1e300}, {-1e300, 1e300}, {1e-300, 1e-300},
                                {0.1, 0.7}, {-5, 1e-30}, {inf, 2}};
  for (const auto& o : operands) {
    const double x = o[0], y = o[1];
    EXPECT_INTERVAL((interval{x, x} + interval{y, y}), (interval{chcw::fadd_low(x, y), chcw::fadd_high(x, y)}));
    EXPECT_INTERVAL((interval{x, x} - y), (interval{chcw::fsub_low(x, y), chcw::fsub_high(x, y)}));
    EXPECT_INTERVAL((interval{x, x} * y), (interval{chcw::fmul_low(x, y), chcw::fmul_high(x, y)}));
    EXPECT_INTERVAL((interval{x, x} / interval{y, y}), (interval{chcw::fdiv_low(x, y), chcw::fdiv_high(x, y)}));
    EXPECT_EQ(chcw::fadd(1.0, 0x1p-60), 1.0) << "rounding left directed";
  }
  EXPECT_INTERVAL((interval{-0.1, 0.3} * interval{-0.7, 0.3}),
                  (interval{chcw::fmul_low(0.3, -0.7), chcw::fmul_high(0.3, 0.3)}));
}

TEST(IntervalArith, IsNegReadsTheSignBit) {
  const struct { double x; bool want; } cases[] = {
      {-0.0, true}, {0.0, false}, {-inf, true}, {inf, false}, {-1e-310, true}, {-nan, true}, {nan, false}};
  for (const auto& c : cases) EXPECT_EQ(chcw::is_neg(c.x), c.want) << c.x;
}

}  // namespace
