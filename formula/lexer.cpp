/*
 * Turns the text held by a Lexer::state into one token per call of token, moving the state's
 * position past what was consumed. Blanks and tabs are skipped first; a digit starts a number, a
 * letter starts a word that is either a keyword from a fixed table or an identifier, and any other
 * character must be one of nine punctuation marks. Numbers and words take the longest match, so
 * "sum2" is one identifier rather than SUM followed by 2.
 */
#include "formula/lexer.hpp"

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/conversions.hpp"
#include "platform/failure.hpp"

namespace Lexer {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Filled once, on first use; only read afterwards.
const std::unordered_map<std::string_view, token_kind>& keywords() {
  static const auto table = [] {
    std::unordered_map<std::string_view, token_kind> t(53);
    t.insert({{"n", token_kind::N}, {"i", token_kind::I}, {"sum", token_kind::SUM},
              {"prod", token_kind::PROD}, {"cos", token_kind::COS}, {"sin", token_kind::SIN},
              {"tan", token_kind::TAN}, {"log", token_kind::LOG}, {"exp", token_kind::EXP},
              {"sqrt", token_kind::SQRT}});
    return t;
  }();
  return table;
}

token_kind punctuation(char c) {
  switch (c) {
    case '+': return token_kind::PLUS;
    case '-': return token_kind::MINUS;
    case '*': return token_kind::TIMES;
    case '/': return token_kind::DIV;
    case '^': return token_kind::POW;
    case '(': return token_kind::LPAREN;
    case ')': return token_kind::RPAREN;
    case '|': return token_kind::BAR;
    case ',': return token_kind::COMMA;
    // This failure leaves the position on the offending character, because token advances only
    // after this call returns.
    default: throw Failure("lexing: empty token");
  }
}

// Digits, then optionally a point and more digits (the longest match).
token_value number(state& lexer) {
  const std::string_view text = lexer.text;
  const std::size_t start = lexer.position;
  std::size_t end = start;
  while (end < text.size() && is_digit(text[end])) ++end;
  // A point alone is enough for a FLOAT: "3." reads as 3.0, while "3" without a point is an INT.
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && is_digit(text[end])) ++end;
    lexer.position = end;
    // The nearest double; a literal too large becomes +infinity.
    const std::string literal(text.substr(start, end - start));
    return {token_kind::FLOAT, std::strtod(literal.c_str(), nullptr)};
  }
  lexer.position = end;
  // The position has already moved past the digits, so a failure here leaves the state after the
  // oversized literal.
  const auto value = platform::int_of_string(text.substr(start, end - start));
  if (!value) throw Failure("int_of_string");
  return {token_kind::INT, 0.0, *value};
}

}  // namespace

token_value token(state& lexer) {
  const std::string_view text = lexer.text;
  std::size_t& pos = lexer.position;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  // Once the text is used up, every further call returns END again, since the position stays at
  // the size.
  if (pos == text.size()) return {token_kind::END};
  const char c = text[pos];
  if (is_digit(c)) return number(lexer);
  if (is_letter(c)) {
    const std::size_t start = pos;
    while (pos < text.size() && (is_letter(text[pos]) || is_digit(text[pos]) || text[pos] == '_'))
      ++pos;
    const std::string_view word = text.substr(start, pos - start);
    const auto& table = keywords();
    // Only a whole word matches, and case counts: "Sin" and "sums" are identifiers.
    if (auto it = table.find(word); it != table.end()) return {it->second};
    // The identifier's text is a view into the lexed text, so it is valid only while that text
    // lives.
    return {token_kind::IDENT, 0.0, 0, word};
  }
  const token_kind kind = punctuation(c);
  ++pos;
  return {kind};
}

}  // namespace Lexer
