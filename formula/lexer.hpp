#pragma once
// Tokens of the formula language, produced one at a time on request.
#include <cstddef>
#include <string_view>

namespace Lexer {

enum class token_kind {
  FLOAT, INT, IDENT,
  N, I, SUM, PROD, COS, SIN, TAN, LOG, EXP, SQRT,
  PLUS, MINUS, TIMES, DIV, POW,
  LPAREN, RPAREN, BAR, COMMA,
  END  // the end of the text
};

struct token_value {
  token_kind kind;
  double number = 0.0;     // FLOAT
  long integer = 0;        // INT
  std::string_view text = {};  // IDENT (a view into the lexed text)
};

// The position reached in one text; the text must outlive the state.
struct state {
  explicit state(std::string_view text) : text(text) {}
  std::string_view text;
  std::size_t position = 0;
};

// Skips blanks and returns the next token (END at the end of the text).
// Fails with "lexing: empty token" on a character that starts no token and
// with "int_of_string" on an integer literal too large for `long`.
token_value token(state& lexer);

}  // namespace Lexer
