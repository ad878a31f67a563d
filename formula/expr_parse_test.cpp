/*
 * Checks the parser by printing what string2expr builds, or the failure it raises, as one string,
 * so that trees and failures are compared the same way. The main table covers literals and
 * coordinate names, precedence and associativity, sums and products with their index expressions,
 * syntax, lexical and variable-name failures, and which failure wins when two are in reach. Two
 * further tests bound the input size: a deeply parenthesised text must fail with the parser's
 * nesting failure, and a million-term left-associative sum must parse and evaluate.
 */
#include <gtest/gtest.h>

#include <string>

#include "formula/expr.hpp"
#include "formula/expr_test_support.hpp"
#include "formula/parser.hpp"

namespace {

// Either the tree's text from Expr_type::to_string, or whatever outcome_of renders for an
// exception thrown while parsing or printing; the expected strings below match that rendering.
std::string parsed(const std::string& text) {
  return outcome_of([&] { return Expr_type::to_string(string2expr(text)); });
}

// Failure texts as the outcome string shows them: one for a syntax error, one per failing stage
// (lexer, integer conversion, the two variable-name conversions).
const std::string parse_error = "Parse_error";
const std::string lexing = "Failure(\"lexing: empty token\")";
const std::string too_large = "Failure(\"int_of_string\")";
const std::string var_failure = "Failure(\"string2var\")";
const std::string var2_failure = "Failure(\"string2var2\")";

struct parse_case {
  std::string text;
  std::string expected;
};

// Each case pairs a text with either the printed tree or one of the failure strings above, so a
// case that should fail also fails if it parses.
TEST(ExprParse, TreesAndFailures) {
  const parse_case cases[] = {
      // Literals, identifiers and the coordinate names.
      {"x", "Var(Int 1)"},
      {"(x)", "Var(Int 1)"},
      {"x0x1F", "Var(Int 31)"},
      {"x1_0", "Var(Int 10)"},
      {"x007", "Var(Int 7)"},
      {"x(n)", "Var(N)"},
      {"xn", "Var(N)"},
      {"12.5", "Float 12.5"},
      {"2.", "Float 2"},
      {"n*2.", "Binop(Times, Ind(N), Float 2)"},
      {std::string(400, '9') + ".", "Float inf"},
      // Precedence and associativity.
      {"-x^2", "PowI(Unop(Neg, Var(Int 1)), 2)"},
      {"x1^2^3", "PowI(PowI(Var(Int 1), 2), 3)"},
      {"x1-x2-x3", "Binop(Minus, Binop(Minus, Var(Int 1), Var(Int 2)), Var(Int 3))"},
      {"x1+x2*x3", "Binop(Plus, Var(Int 1), Binop(Times, Var(Int 2), Var(Int 3)))"},
      {"x1/x2/x3", "Binop(Div, Binop(Div, Var(Int 1), Var(Int 2)), Var(Int 3))"},
      {"x1^-x2^2", "PowI(Binop(PowF, Var(Int 1), Unop(Neg, Var(Int 2))), 2)"},
      {"x1^x2^x3", "Binop(PowF, Binop(PowF, Var(Int 1), Var(Int 2)), Var(Int 3))"},
      {"cos x1*x2", "Binop(Times, Unop(Cos, Var(Int 1)), Var(Int 2))"},
      {"sqrt x^2", "PowI(Unop(Sqrt, Var(Int 1)), 2)"},
      {"- cos x", "Unop(Neg, Unop(Cos, Var(Int 1)))"},
      {"exp log tan sin x", "Unop(Exp, Unop(Log, Unop(Tan, Unop(Sin, Var(Int 1)))))"},
      {"|x1-x2|", "Unop(Abs, Binop(Minus, Var(Int 1), Var(Int 2)))"},
      {"x^2.", "Binop(PowF, Var(Int 1), Float 2)"},
      {"x^(2.)", "Binop(PowF, Var(Int 1), Float 2)"},
      {"x^-2.", "Binop(PowF, Var(Int 1), Unop(Neg, Float 2))"},
      {"x^n", "Binop(PowF, Var(Int 1), Ind(N))"},
      // Sums, products and index expressions.
      {"sum(1,n,xi)", "Sum(Int 1, N, Var(I))"},
      {"sum(n,1,x(i+1))", "Sum(N, Int 1, Var(Op(Plus, I, Int 1)))"},
      {"prod(2,n,i)", "Prod(Int 2, N, Ind(I))"},
      {"prod(3,1,xi)", "Prod(Int 3, Int 1, Var(I))"},
      {"x(2*i-1)", "Var(Op(Minus, Op(Times, Int 2, I), Int 1))"},
      {"x(n-i-1)", "Var(Op(Minus, Op(Minus, N, I), Int 1))"},
      {"x(1+n/2)", "Var(Op(Plus, Int 1, Op(Div, N, Int 2)))"},
      // Syntax errors.
      {"2", parse_error},
      {"2*x", parse_error},
      {"1e3", parse_error},
      {"|x1|x2", parse_error},
      {"prod(1,n-1,xi)", parse_error},
      {"prod(i,n,xi)", parse_error},
      {"x((i))", parse_error},
      {"x(-1)", parse_error},
      {"x(i^2)", parse_error},
      {"x^(2)", parse_error},
      {"x^-2", parse_error},
      {"+x", parse_error},
      {"Cos x", parse_error},
      {"x)", parse_error},
      {"", parse_error},
      {" \t ", parse_error},
      // Lexical failures.
      {".5", lexing},
      {"1.2.3", lexing},
      {"x\n", lexing},
      {"x=1.", lexing},
      {"_", lexing},
      {"x^99999999999999999999", too_large},
      // Identifiers that are no variable.
      {"y+x", var_failure},
      {"X1", var_failure},
      {"xI", var_failure},
      {"x_1", var_failure},
      {"xyz", var_failure},
      {"x0x_1", var_failure},
      {"abs", var_failure},
      {"y(i)", var2_failure},
      // Which failure comes first: the one met first, one token ahead.
      {"y x", parse_error},
      {"y(i) x", var2_failure},
      {"y+.5", var_failure},
      {"x+.5", lexing},
      {"y 99999999999999999999", too_large},  // the lookahead after y
      {"x y .", parse_error},
      {"2 .", parse_error},
  };
  for (const auto& c : cases) {
    // Names the formula in any failure report, since all cases share one loop.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsed(c.text), c.expected);
  }
}

// 100000 open parentheses: the parser must stop with its own nesting failure instead of exhausting
// the stack; the expected text is built from Parser::nesting_failure so it follows that constant.
TEST(ExprParse, DeepNestingFailsCleanly) {
  const std::string deep = std::string(100000, '(') + "x" + std::string(100000, ')');
  EXPECT_EQ(parsed(deep), "Failure(\"" + std::string(Parser::nesting_failure) + "\")");
}

TEST(ExprParse, LongFormulaNeedsNoDeepStack) {
  // A million terms: left-associative, so the parser's stack stays short
  // while the tree is a million levels deep.
  std::string text = "x";
  for (int k = 1; k < 1000000; ++k) text += "+x";
  const Expr_type::expr_tree tree = string2expr(text);
  // The chain is left-associative, so the last + is the root and is a Binop.
  EXPECT_EQ(tree[tree.root()].kind, Expr_type::tag::Binop);
  // With x = 1.5, every partial sum is a multiple of 0.5 far below 2^53, so each addition is exact
  // and the total is exactly 1.5e6.
  EXPECT_EQ(Expr::eval(tree)({1.5}), 1.5e6);
}

}  // namespace
