#include "platform/conversions.hpp"

#include <climits>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// The value of one digit in `base`, or -1 when it is no such digit.
int digit_value(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Reads a base prefix "0x", "0o" or "0b" (either case) at the front of `text`,
// removing it; decimal when there is none.
int take_base(std::string_view& text) {
  if (text.size() >= 2 && text[0] == '0') {
    switch (text[1]) {
      case 'x': case 'X': text.remove_prefix(2); return 16;
      case 'o': case 'O': text.remove_prefix(2); return 8;
      case 'b': case 'B': text.remove_prefix(2); return 2;
      default: break;
    }
  }
  return 10;
}

}  // namespace

std::optional<long> int_of_string(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const int base = take_base(text);
  // The magnitude is gathered as unsigned so that LONG_MIN, whose magnitude
  // exceeds LONG_MAX, still converts; anything larger is refused.
  const unsigned long limit =
      negative ? static_cast<unsigned long>(LONG_MAX) + 1UL : static_cast<unsigned long>(LONG_MAX);
  unsigned long magnitude = 0;
  bool seen_digit = false;
  for (char c : text) {
    if (c == '_' && seen_digit) continue;
    const int d = digit_value(c, base);
    if (d < 0) return std::nullopt;
    if (magnitude > (limit - static_cast<unsigned long>(d)) / static_cast<unsigned long>(base))
      return std::nullopt;
    magnitude = magnitude * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
    seen_digit = true;
  }
  if (!seen_digit) return std::nullopt;
  if (!negative) return static_cast<long>(magnitude);
  // -magnitude computed without overflow: LONG_MIN's magnitude is LONG_MAX + 1.
  if (magnitude == 0) return 0L;
  return -static_cast<long>(magnitude - 1UL) - 1L;
}

std::optional<double> float_of_string(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (c != '_') kept.push_back(c);
  // strtod consumes the white space it skips in front of the number, so
  // " 1.5" converts while "1.5 " does not; it would stop at an embedded NUL,
  // which the text does not end at.
  if (kept.empty() || kept.find('\0') != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(kept.c_str(), &end);
  // Overflow to infinity and underflow are still conversions, as in C.
  if (end != kept.c_str() + kept.size()) return std::nullopt;
  return value;
}

}  // namespace platform
