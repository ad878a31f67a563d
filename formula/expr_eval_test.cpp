#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "formula/expr.hpp"
#include "formula/expr_test_support.hpp"

namespace {

const char* const default_formula = "sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.";
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

std::string text_of(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string evaluated(const std::string& text, const point& x) {
  return outcome_of([&] { return text_of(Expr::eval(string2expr(text))(x)); });
}

struct eval_case {
  std::string text;
  point x;
  std::string expected;
};

TEST(ExprEval, ValuesAndFailures) {
  const std::string lmax = std::to_string(LONG_MAX);
  // LONG_MIN, reached by a product that wraps (2^(bits/2) * 2^(bits/2 - 1)).
  const int half = std::numeric_limits<unsigned long>::digits / 2;
  const std::string min_as_product =
      std::to_string(1L << half) + "*" + std::to_string(1L << (half - 1));
  const std::string out_of_bounds = "Invalid_argument(\"index out of bounds\")";
  const std::string indice = "Failure(\"indice\")";
  const eval_case cases[] = {
      {default_formula, {0.0}, "0"},
      {default_formula, {0.0, 0.0}, "0"},
      {default_formula, point(10, 0.0), "0"},
      // Ranges: reversed bounds swapped, terms folded from the right.
      {"sum(3,1,i)", {}, "6"},
      {"sum(1,3,i)", {}, "6"},
      {"sum(1,3,xi)", {1.0, 1e16, -1e16}, "1"},
      {"prod(1,n,xi)", {2.0, 3.0, 4.0}, "24"},
      {"sum(2,2,i)", {}, "2"},
      {"sum(1,3,x2)", {1.0, 2.0, 3.0}, "6"},
      // The body sees its own index again once an inner range is done.
      {"sum(1,2,sum(1,3,1.)*i)", {}, "9"},
      {"sum(1,2,i*sum(1,3,i))", {}, "18"},
      // Every form of bounds: literals, n, index expressions, in both orders,
      // and a body that starts with a range.
      {"sum(5,n,i)", {0.0, 0.0, 0.0}, "12"},
      {"sum(n,1,i)", {0.0, 0.0, 0.0}, "6"},
      {"sum(n,n,i)", {0.0, 0.0, 0.0}, "3"},
      {"sum(n-1,n,i)", {0.0, 0.0, 0.0}, "5"},
      {"sum(1,n-1,i)", {0.0, 0.0, 0.0}, "3"},
      {"sum(n,2*2,i)", {0.0, 0.0, 0.0}, "7"},
      {"sum(1,2,i*sum(1,n,i))", {0.0, 0.0, 0.0}, "18"},
      {"prod(1,2,sum(n,1,xi)+i)", {1.0, 2.0, 3.0}, "56"},
      {"sum(1,2,sum(1,n,sum(n,1,1.)))", {0.0, 0.0}, "8"},
      // Coordinates and index arithmetic.
      {"x0", {1.0}, out_of_bounds},
      {"x(0)", {1.0}, out_of_bounds},
      {"x(n+1)", {1.0}, out_of_bounds},
      {"sum(1,3,x(i/2))", {1.0, 2.0, 3.0}, out_of_bounds},
      {"sum(1,3,x(i/2+1))", {1.0, 2.0, 3.0}, "5"},
      {"x(n/0)", {1.0}, "Division_by_zero"},
      {"sum(3,3,xi*x(n/0))", {1.0}, "Division_by_zero"},  // the right operand first
      {"sum(3,3,x(n/0)*xi)", {1.0}, out_of_bounds},
      {"i", {1.0}, indice},
      {"sum(1,n,sum(1,i,xi))", {1.0}, indice},
      {"x0+i", {1.0}, indice},
      {"x(" + lmax + "+" + lmax + "+4)", {1.0, 2.0}, "2"},              // wraps
      {"sum(0-1,0-1,x(" + min_as_product + "/i+" + lmax + "+3))", {1.0, 2.0}, "2"},  // min / -1
      {"n*2.", {1.0, 2.0, 3.0}, "6"},
      // Powers and operators.
      {"x^0", {nan}, "1"},
      {"x^3", {0.1}, text_of((0.1 * 0.1) * 0.1)},
      {"x^3.", {0.1}, text_of(std::pow(0.1, 3.0))},
      {"x1-x2", {1.0, 3.0}, "-2"},
      {"x1/x2", {1.0, 0.0}, "inf"},
      {"cos x+sin x+tan x+log x+exp x+sqrt x+|-x|", {0.5},
       text_of(std::cos(0.5) + std::sin(0.5) + std::tan(0.5) + std::log(0.5) + std::exp(0.5) +
               std::sqrt(0.5) + 0.5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(evaluated(c.text, c.x), c.expected);
  }
}

struct operation_case {
  std::string text;
  double expected;
};

// A double the compiler cannot fold, so that the expected values below come
// from the same library functions as the evaluation.
double at_run_time(double v) {
  volatile double r = v;
  return r;
}

// Each operator and function with its operands in every place: on two
// coordinates, and with a literal on either side.
TEST(ExprEval, OperationsAreDoubleArithmetic) {
  const double a = at_run_time(0.7), b = at_run_time(-1.3), w = at_run_time(2.5);
  const double one = at_run_time(1.0), two = at_run_time(2.0), half = at_run_time(0.5);
  const operation_case cases[] = {
      {"x1+x2", a + b},          {"x1-x2", a - b},          {"x1*x2", a * b},
      {"x1/x2", a / b},          {"x1^x2", std::pow(a, b)}, {"x1+2.5", a + w},
      {"2.5+x1", w + a},         {"x1-2.5", a - w},         {"2.5-x1", w - a},
      {"x1*2.5", a * w},         {"2.5*x1", w * a},         {"x1/2.5", a / w},
      {"2.5/x1", w / a},         {"x1^2.5", std::pow(a, w)}, {"2.5^x1", std::pow(w, a)},
      {"x2^2", b * b},           {"x2^1", b},               {"x2^5", (((b * b) * b) * b) * b},
      {"-x2", -b},               {"cos x2", std::cos(b)},   {"sin x2", std::sin(b)},
      {"tan x2", std::tan(b)},   {"log x1", std::log(a)},   {"exp x2", std::exp(b)},
      {"sqrt x1", std::sqrt(a)}, {"|x2|", std::fabs(b)},
      {"sum(1,n,xi)*sum(1,2,i)", (a + b) * 3.0},
      {"sum(1,1,xi+x2)", a + b}, {"sum(1,1,xi-x2)", a - b},  {"sum(1,1,xi*x2)", a * b},
      {"sum(1,1,xi/x2)", a / b}, {"sum(2,2,xi^2)", b * b},   {"sum(1,1,xi^x2)", std::pow(a, b)},
      // Operations on literals alone.
      {"x1*(2.*3.14159)", a * (2.0 * 3.14159)},
      {"cos 1.-x1", std::cos(one) - a},
      {"x1^(2.^0.5)/-(1.5^3)", std::pow(a, std::pow(two, half)) / -(1.5 * 1.5 * 1.5)},
      {"sum(1,2,(1.+2.)/3.*i)", (1.0 + 2.0) / 3.0 * 1.0 + (1.0 + 2.0) / 3.0 * 2.0},
      {"(0.1+0.2)-0.3+x1", ((0.1 + 0.2) - 0.3) + a},
      {"x1/sqrt(n)", a / std::sqrt(two)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(evaluated(c.text, {a, b}), text_of(c.expected));
  }
}

TEST(ExprEval, PowerMultipliesKTimes) {
  EXPECT_EQ(Expr::pow(nan, 0), 1.0);
  EXPECT_EQ(Expr::pow(0.0, 0), 1.0);
  EXPECT_EQ(Expr::pow(1.1, 5), (((1.1 * 1.1) * 1.1) * 1.1) * 1.1);
}

// The power as written: k products, each rounded, none skipped.
double power_by_every_product(double v, long k) {
  double result = 1.0;
  for (long j = 0; j < k; ++j) result *= v;
  return result;
}

std::uint64_t bits_of(double v) { return std::bit_cast<std::uint64_t>(v); }

// The products stop early once the running value is fixed or only flips its
// sign; the results keep every bit (sign of zero included) of all k products.
TEST(ExprEval, PowerStopsEarlyWithTheSameBits) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double above_one = std::nextafter(1.0, 2.0), below_one = std::nextafter(1.0, 0.0);
  const double bases[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, nan, -nan, 2.0, -2.0, 0.5, -0.5,
                          0.75, -0.75, 0.25, 1.5, -1.5, 0.999, -0.999, 1e-300, -1e-300, 1e300,
                          -1e300, std::numeric_limits<double>::max(), tiny, -tiny, 3 * tiny,
                          -3 * tiny, std::numeric_limits<double>::min(), above_one, below_one,
                          -above_one, -below_one, 1.0 + 0x1p-30, -(1.0 - 0x1p-30), 1.1};
  const long exponents[] = {0, 1, 2, 3, 4, 63, 64, 65, 1023, 1024, 1025, 1074, 1075, 1076,
                            2097, 2098, 2099, 5000, 5001, 100000, 100001};
  for (double v : bases) {
    for (long k : exponents) {
      EXPECT_EQ(bits_of(Expr::pow(v, k)), bits_of(power_by_every_product(v, k)))
          << std::hexfloat << v << " ^ " << std::dec << k;
    }
  }
}

// Huge exponents end: the value settles within a few thousand products, and
// the rest only counts for its parity. The largest even exponent of the
// platform's integers: 2^63 - 2, or 2^31 - 2 on i386.
TEST(ExprEval, HugePowersEndAtTheirSettledValue) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double v;
    double even;  // v ^ huge
    double odd;   // v ^ (huge + 1)
  };
  const Case cases[] = {
      {1.5, inf, inf},     {-1.5, inf, -inf},    {0.5, 0.0, 0.0},      {-0.5, 0.0, -0.0},
      // 2 tiny * 0.75 = 1.5 tiny rounds to the even 2 tiny; tiny * 0.6 to tiny.
      {0.75, 2 * tiny, 2 * tiny}, {-0.75, 2 * tiny, -2 * tiny}, {0.6, tiny, tiny},
      {-1.0, 1.0, -1.0},   {1.0, 1.0, 1.0},
      {0.0, 0.0, 0.0},     {-0.0, 0.0, -0.0},    {-inf, inf, -inf},    {1e300, inf, inf},
  };
  const long huge = std::numeric_limits<long>::max() - 1;
  for (const Case& c : cases) {
    EXPECT_EQ(bits_of(Expr::pow(c.v, huge)), bits_of(c.even)) << c.v;
    EXPECT_EQ(bits_of(Expr::pow(c.v, huge + 1)), bits_of(c.odd)) << c.v;
    // The same as all products of a smaller exponent of the same parity
    // past the settling point.
    EXPECT_EQ(bits_of(Expr::pow(c.v, huge)), bits_of(power_by_every_product(c.v, 6000))) << c.v;
  }
  EXPECT_TRUE(std::isnan(Expr::pow(nan, huge)));
  EXPECT_EQ(Expr::eval(string2expr("x1^" + std::to_string(huge)))({-3.0}), inf);
}

TEST(ExprEval, DeepPrefixChainsEvaluate) {
  const Expr_type::expr_tree tree = string2expr(std::string(4001, '-') + "x");
  EXPECT_EQ(Expr::eval(tree)({2.0}), -2.0);
}

TEST(ExprEval, CopiesEvaluateIndependently) {
  const Expr::point_function f = Expr::eval(string2expr("sum(1,n,xi*i)"));
  const Expr::point_function g = f;
  EXPECT_EQ(f({1.0, 1.0}), 3.0);
  EXPECT_EQ(g({2.0, 2.0, 2.0}), 12.0);
}

}  // namespace
