/*
 * Checks the interval elementary functions against fixed expected enclosures, most built from the
 * same directed-rounding chcw primitives, so a case tests which endpoint and which rounding each
 * branch picks rather than the primitives themselves. Each group is a table of cases run in one
 * loop, with the operand printed on a mismatch. The tests cover the constants, the one-argument
 * functions, both forms of the two-argument arc tangent, and the operand that each refusing
 * operation turns away with a Failure.
 */
#include <gtest/gtest.h>

#include "interval/chcw.hpp"
#include "interval/interval.hpp"
#include "interval/interval_test_support.hpp"

namespace {

using Interval::interval;
using interval_test::failure_text;
using interval_test::inf;
using Unary = interval (*)(interval);

// The angle of the point (q, p) rounded down and up.
double down(double p, double q) { return chcw::fatan_low(q, p); }
// Same argument order as the helpers in interval_elem.cpp: p is y and q is x, so down(1, -1) is
// the angle of the point (-1, 1), 3 pi/4 rounded down.
double up(double p, double q) { return chcw::fatan_high(q, p); }

TEST(IntervalElem, Constants) {
  const interval pi = Interval::pi_I(), e = Interval::e_I();
  EXPECT_INTERVAL(pi, (interval{3.141592653589793, 3.1415926535897936}));
  EXPECT_INTERVAL(e, (interval{2.718281828459045, 2.7182818284590455}));
  EXPECT_INTERVAL(Interval::zero_I(), (interval{0, 0}));
  EXPECT_INTERVAL(Interval::one_I(), (interval{1, 1}));
}

TEST(IntervalElem, UnaryFunctions) {
  const double pi_high = Interval::pi_I().high;
  // The detail constants are private to the operations, so the upper bound of pi/2 is written out
  // here; asin_I answers it for a bound at or beyond 1 or -1.
  const double half_pi_high = 1.5707963267948968;
  struct Case { Unary f; interval a, want; };
  const Case cases[] = {
      {Interval::log_I, {0, 1}, {-inf, 0}},
      {Interval::log_I, {-1, 1}, {-inf, 0}},
      {Interval::log_I, {1, 2}, {0, chcw::flog_high(2)}},
      {Interval::exp_I, {-inf, inf}, {0, inf}},
      {Interval::exp_I, {0, 0}, {1, 1}},
      {Interval::exp_I, {-1, 1}, {chcw::fexp_low(-1), chcw::fexp_high(1)}},
      {Interval::tan_I, {1.5, 1.6}, {-inf, inf}},  // pole at pi/2
      {Interval::tan_I, {0, 3.2}, {-inf, inf}},    // wider than pi
      {Interval::tan_I, {1e19, 1e19}, {-inf, inf}},  // beyond 2^63
      {Interval::tan_I, {0, 1}, {chcw::ftan_low(0), chcw::ftan_high(1)}},
      // narrower than pi by one rounding, with the pole 3 pi/2 inside: the
      // endpoint values nearly coincide and are in order
      {Interval::tan_I, {2, 5.1415926535897931}, {-inf, inf}},
      {Interval::tan_I, {-1.5707963267948966, 1.5707963267948966},
       {chcw::ftan_low(-1.5707963267948966), chcw::ftan_high(1.5707963267948966)}},
      {Interval::acos_I, {-2, 2}, {0, pi_high}},
      {Interval::acos_I, {1, 1}, {0, chcw::facos_high(1)}},
      {Interval::acos_I, {-0.5, 0.5}, {chcw::facos_low(0.5), chcw::facos_high(-0.5)}},
      {Interval::asin_I, {-2, 2}, {-half_pi_high, half_pi_high}},
      {Interval::asin_I, {-0.5, 0.5}, {chcw::fasin_low(-0.5), chcw::fasin_high(0.5)}},
      {Interval::atan_I, {-1, 2}, {chcw::fatan_low(1, -1), chcw::fatan_high(1, 2)}},
      {Interval::cosh_I, {-1, 2}, {1, chcw::fcosh_high(2)}},
      {Interval::cosh_I, {-3, -1}, {chcw::fcosh_low(-1), chcw::fcosh_high(-3)}},
      {Interval::cosh_I, {1, 3}, {chcw::fcosh_low(1), chcw::fcosh_high(3)}},
      {Interval::sinh_I, {-1, 2}, {chcw::fsinh_low(-1), chcw::fsinh_high(2)}},
      {Interval::tanh_I, {-inf, inf}, {-1, 1}},
      {Interval::cos_I, {0, 0}, {1, 1}},
      {Interval::sin_I, {0, 0}, {0, 0}},
      {Interval::cos_I, {0, 7}, {-1, 1}},
      {Interval::sin_I, {1, 2}, {0x1.aed548f090ceep-1, 1}},
      {Interval::cos_I, {3, 4}, {-1, -0x1.4eaa606db24c0p-1}},
  };
  for (const Case& c : cases) EXPECT_INTERVAL(c.f(c.a), c.want) << interval_test::show(c.a);
}

TEST(IntervalElem, TwoArgumentArcTangent) {
  const interval pi = Interval::pi_I();
  // Doubled with upward rounding from pi.high, so the expected atan2mod_I_I upper bounds match bit
  // for bit.
  const double two_pi_high = chcw::fmul_high(pi.high, 2.0);
  using Binary = interval (*)(interval, interval);
  struct Case { Binary f; interval y, x, want; };
  const Case cases[] = {
      {Interval::atan2_I_I, {0, 0}, {-2, -1}, pi},
      {Interval::atan2_I_I, {0, 0}, {1, 2}, {0, 0}},
      {Interval::atan2_I_I, {0, 0}, {-1, 1}, {0, pi.high}},
      {Interval::atan2_I_I, {-1, 1}, {-2, -1}, {-pi.high, pi.high}},
      {Interval::atan2_I_I, {1, 2}, {1, 2}, {down(1, 2), up(2, 1)}},
      {Interval::atan2_I_I, {-2, -1}, {-2, -1}, {down(-1, -2), up(-2, -1)}},
      {Interval::atan2_I_I, {0, 1}, {-2, -1}, {down(1, -1), pi.high}},
      {Interval::atan2_I_I, {-1, 0}, {1, 2}, {down(-1, 1), 0}},
      // touching the negative abscissa axis from below: (-1.5, 0) has the angle pi
      {Interval::atan2_I_I, {-1, 0}, {-2, -1}, {-pi.high, pi.high}},
      {Interval::atan2_I_I, {-1, 0}, {-2, 0}, {-pi.high, pi.high}},
      {Interval::atan2_I_I, {-1, 0}, {-1, 1}, {-pi.high, pi.high}},
      {Interval::atan2_I_I, {-1, 0}, {0, 0}, {down(-1, 0), up(-1, 0)}},
      {Interval::atan2_I_I, {-1, 1}, {1, 2}, {down(-1, 1), up(1, 1)}},
      {Interval::atan2_I_I, {-1, 1}, {0, 0}, {down(-1, 0), up(1, 0)}},
      {Interval::atan2mod_I_I, {-1, 1}, {-2, -1}, {down(1, -1), chcw::fadd_high(up(-1, -1), two_pi_high)}},
      {Interval::atan2mod_I_I, {-1, 1}, {0, 0}, {down(1, 0), chcw::fadd_high(up(-1, 0), two_pi_high)}},
      {Interval::atan2mod_I_I, {0, 0}, {-2, -1}, pi},
      {Interval::atan2mod_I_I, {-1, 0}, {-2, -1}, {-pi.high, up(-1, -1)}},
      {Interval::atan2mod_I_I, {1, 2}, {1, 2}, {down(1, 2), up(2, 1)}},
  };
  // Only y is printed on a mismatch, so cases that share a y are told apart by their position in
  // the table.
  for (const Case& c : cases) EXPECT_INTERVAL(c.f(c.y, c.x), c.want) << interval_test::show(c.y);
  // 3 pi/4 and 5 pi/4
  const interval arc = Interval::atan2mod_I_I({-1, 1}, {-2, -1});
  // A tolerance rather than exact bounds: the lower bound is 3 pi/4 rounded down, and the upper is
  // up(-1, -1) plus 2 pi, rounded up twice. At this size one unit is about 4.4e-16, so 1e-15
  // allows about two units.
  EXPECT_NEAR(arc.low, 2.356194490192345, 1e-15);
  EXPECT_NEAR(arc.high, 3.9269908169872414, 1e-15);
}

// failure_text runs each callable and returns the text of the Failure it raises. That text names
// the operation, and atan2_I_I reports the shorter "atan2".
TEST(IntervalElem, FailuresNameTheOperation) {
  struct Case { std::function<void()> f; const char* text; };
  // The NaN bounds fail the comparisons: for asin_I, !(NaN <= 1.0) holds, so the range test throws
  // before anything is computed.
  const Case cases[] = {
      {[] { Interval::log_I({-1, 0}); }, "log_I"},
      {[] { Interval::log_I({-2, -1}); }, "log_I"},
      {[] { Interval::log_I({0, interval_test::nan}); }, "log_I"},
      {[] { Interval::acos_I({1.5, 2}); }, "acos_I"},
      {[] { Interval::asin_I({-3, -2}); }, "asin_I"},
      {[] { Interval::asin_I({interval_test::nan, 0}); }, "asin_I"},
      {[] { Interval::atan2_I_I({0, 0}, {0, 0}); }, "atan2"},
      {[] { Interval::atan2mod_I_I({0, 0}, {0, 0}); }, "atan2mod_I_I"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_text(c.f), c.text);
}

}  // namespace
