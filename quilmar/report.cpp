#include "quilmar/report.hpp"

#include <cstdio>

#include "platform/output.hpp"

namespace Quilmar {

namespace {

// Appends printf's "%f" of v; the widest one, -DBL_MAX, has 317 characters.
void append_fixed(std::string& text, double v) {
  char digits[400];
  const int n = std::snprintf(digits, sizeof digits, "%f", v);
  if (n > 0) text.append(digits, static_cast<std::size_t>(n) < sizeof digits ? n : sizeof digits - 1);
}

}  // namespace

void format_report(std::string& text, const point& x, double fx) {
  text.assign("x=");
  for (double xi : x) {
    append_fixed(text, xi);
    text.push_back(' ');
  }
  text.append("\nfx=");
  append_fixed(text, fx);
  text.append("\n\n");
}

void write_report(const point& x, double fx) {
  static std::string text;
  format_report(text, x, fx);
  // A failed write ends the run with Sys_error; a stop signal waits for the
  // report's end.
  platform::write_report([] { std::fwrite(text.data(), 1, text.size(), stdout); });
}

}  // namespace Quilmar
