#pragma once
// The parser of formulas (generated from parser.yy).
#include "formula/expr_type.hpp"
#include "formula/lexer.hpp"

namespace Parser {

// The failure text when a formula nests deeper than the parser's stack
// holds (some ten thousand levels).
inline constexpr const char* nesting_failure = "formula nested too deeply";

// Reads tokens from `lexer` as they are needed and returns the tree of the
// whole text. Raises Parse_error on a syntax error; the failures of the
// lexer and of the identifier conversions pass through.
Expr_type::expr_tree main(Lexer::state& lexer);

}  // namespace Parser
