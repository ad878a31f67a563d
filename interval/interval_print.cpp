// Text forms of intervals and boxes. A caller-chosen format is applied to
// each bound through the C library; it is checked first, since a conversion
// that does not take exactly one double would read garbage.
#include <cstring>

#include "interval/interval.hpp"
#include "platform/failure.hpp"

namespace Interval {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the format holds exactly one conversion of a double (flags,
// width and precision written out, an optional 'l'), besides literal text
// and "%%".
bool takes_one_double(const std::string& format) {
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0'", format[i]) && format[i] != '\0') ++i;
    while (i < format.size() && is_digit(format[i])) ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      while (i < format.size() && is_digit(format[i])) ++i;
    }
    if (i < format.size() && format[i] == 'l') ++i;
    if (i >= format.size() || !std::strchr("fFeEgGaA", format[i]) || format[i] == '\0') return false;
    ++conversions;
  }
  return conversions == 1;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string format_double(const std::string& format, double v) {
  const int length = std::snprintf(nullptr, 0, format.c_str(), v);
  if (length < 0) throw Invalid_argument("sprintf_I");
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), v);
  text.resize(static_cast<std::size_t>(length));
  return text;
}
#pragma GCC diagnostic pop

}  // namespace

std::string sprintf_I(const std::string& format, interval a) {
  if (!takes_one_double(format)) throw Invalid_argument("sprintf_I");
  return "[" + format_double(format, a.low) + ", " + format_double(format, a.high) + "]";
}

void fprintf_I(std::FILE* channel, const std::string& format, interval a) {
  std::fputs(sprintf_I(format, a).c_str(), channel);
}

void printf_I(const std::string& format, interval a) { fprintf_I(stdout, format, a); }

void print_I(interval a) { std::printf("[%f, %f] ", a.low, a.high); }

std::string sprintf_X(const std::string& format, const box& b) {
  std::string text;
  for (auto it = b.rbegin(); it != b.rend(); ++it) text += sprintf_I(format, *it);
  return text;
}

void fprintf_X(std::FILE* channel, const std::string& format, const box& b) {
  for (const interval& a : b) fprintf_I(channel, format, a);
}

void printf_X(const std::string& format, const box& b) { fprintf_X(stdout, format, b); }

void print_X(const box& b) {
  for (const interval& a : b) print_I(a);
}

}  // namespace Interval
