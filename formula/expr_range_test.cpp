/*
 * Tests evaluation on boxes through Expr::range. Each case parses a formula, evaluates it on a
 * box, and compares one text holding either the enclosure or the failure it raised. Other tests
 * check that the enclosure holds the point values from Expr::eval over a grid, and that a formula
 * a million operators long runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "formula/expr.hpp"
#include "formula/expr_range.hpp"
#include "formula/expr_test_support.hpp"

namespace {

using Interval::box;
using Interval::interval;

const double inf = std::numeric_limits<double>::infinity();

// %.17g prints each bound with enough digits to read back the same double, and it keeps the sign
// of zero, so two texts match only when the bounds are the same doubles.
std::string text_of(interval a) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "[%.17g, %.17g]", a.low, a.high);
  return buffer;
}

// The tree is compiled anew for each call, and outcome_of turns a failure into its description, so
// results and failures compare in the same EXPECT_EQ.
std::string ranged(const std::string& text, const box& x) {
  return outcome_of([&] { return text_of(Expr::range(string2expr(text))(x)); });
}

struct range_case {
  std::string text;
  box x;
  std::string expected;
};

TEST(ExprRange, EnclosuresAndFailures) {
  const std::string float_powf = "Failure(\"interval_float_op: PowF not implemented\")";
  const std::string powf = "Failure(\"interval_op: PowF not implemented\")";
  const std::string unop = "Failure(\"interval_unop\")";
  const std::string out_of_bounds = "Invalid_argument(\"index out of bounds\")";
  // x1 is in [0, 1] and x2 in [5, 6], so n = 2. For example, n-x1 gives 2 - [0, 1] = [1, 2], and
  // sum(1,n,xi) gives [5, 7].
  const box unit{{0.0, 1.0}, {5.0, 6.0}};
  const range_case cases[] = {
      // Literals and index values enter the mixed operators as doubles.
      {"1.-x1", unit, "[-0, 1]"},  // 1 - 1 rounded down is -0
      {"n-x1", unit, "[1, 2]"},
      {"x1/3.", {{1.0, 1.0}}, "[0.33333333333333331, 0.33333333333333337]"},
      {"1./x", {{0.0, 2.0}}, "[0.5, inf]"},
      {"n/x1", {{0.0, 2.0}, {0.0, 0.0}}, "[1, inf]"},
      {"2.*x", {{1.0, 2.0}}, "[2, 4]"},
      {"x*n", {{1.0, 2.0}, {0.0, 0.0}}, "[2, 4]"},
      {"x2+n", unit, "[7, 8]"},
      {"x1-x2", unit, "[-6, -4]"},
      {"-x", {{-inf, 3.0}}, "[-3, inf]"},
      {"x^2", {{-1.0, 2.0}}, text_of(Interval::pow_I_i({-1.0, 2.0}, 2))},
      {"tan x", {{1.0, 2.0}}, "[-inf, inf]"},
      {"sum(1,n,xi)", unit, "[5, 7]"},
      {"prod(1,n,xi)", unit, "[0, 6]"},
      {"sum(2,1,i*xi)", unit, "[10, 13]"},
      {"sum(1,n,xi^2)", unit, "[25, 37]"},
      {"sum(1,n,xi-x1)", unit, "[3, 7]"},
      // Failures of the interval operations pass through.
      {"x/0.", {{1.0, 2.0}}, "Failure(\"/$.\")"},
      // No interval meaning: the operator fails before its operands run.
      {"|x|", unit, unop},
      {"|x0|", unit, unop},
      {"x^2.", unit, float_powf},
      {"x0^2.", unit, float_powf},
      {"2.^x", unit, float_powf},
      {"n^x0", unit, float_powf},
      {"x^n", unit, float_powf},
      {"x1^x0", unit, powf},
      // ... but after an index value, which comes first.
      {"x^i", unit, "Failure(\"indice\")"},
      {"i^x", unit, "Failure(\"indice\")"},
      {"x0", unit, out_of_bounds},
      {"x1+x(n+1)", unit, out_of_bounds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ranged(c.text, c.x), c.expected);
  }
}

TEST(ExprRange, EnclosesEveryPointValue) {
  const char* const formulas[] = {
      "sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.",
      "sum(1,n,xi^3-3.*xi)/n",
      "exp x1*sin(x2)/(1.+x1^2)-0.1",
      "n-x1+log(x2+3.)*tan(x1/2.)",
      "prod(1,n,2.-xi*i)-sqrt(x2)",
      "sum(1,n,xi^2+xi*x2-xi/(x1+2.)+(xi+x1)^3)",
  };
  // Each coordinate takes 11 evenly spaced points from low to high. For x1 the step is 0.15, from
  // -1 to 0.5.
  const box b{{-1.0, 0.5}, {0.2, 2.0}};
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    const Expr_type::expr_tree tree = string2expr(text);
    const interval enclosure = Expr::range(tree)(b);
    const auto f = Expr::eval(tree);
    for (int i = 0; i <= 10; ++i) {
      for (int j = 0; j <= 10; ++j) {
        const point x{b[0].low + i * (b[0].high - b[0].low) / 10,
                      b[1].low + j * (b[1].high - b[1].low) / 10};
        const double value = f(x);
        EXPECT_LE(enclosure.low, value) << x[0] << ", " << x[1];
        EXPECT_GE(enclosure.high, value) << x[0] << ", " << x[1];
      }
    }
  }
}

// All the partial sums of [1, 2] are whole numbers below 2^53, so both bounds come out exact at
// 1e6 and 2e6.
TEST(ExprRange, LongFormulaOnBoxes) {
  std::string text = "x";
  for (int k = 1; k < 1000000; ++k) text += "+x";
  const interval sum = Expr::range(string2expr(text))({{1.0, 2.0}});
  EXPECT_EQ(sum.low, 1e6);
  EXPECT_EQ(sum.high, 2e6);
}

}  // namespace
