/*
 * Checks the text forms on standard output, in strings and in a temporary file, including box
 * order and the formats rejected before use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "interval/interval.hpp"
#include "platform/failure.hpp"

namespace {

using Interval::box;
constexpr double inf = std::numeric_limits<double>::infinity();

// Runs write with standard output captured. The flush pushes C stdio's buffered text out before
// the capture is read.
std::string captured(void (*write)()) {
  testing::internal::CaptureStdout();
  write();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST(IntervalPrint, FixedFormsOnStandardOutput) {
  EXPECT_EQ(captured([] { Interval::print_I({1, 2}); }), "[1.000000, 2.000000] ");
  EXPECT_EQ(captured([] { Interval::print_I({-inf, inf}); }), "[-inf, inf] ");
  EXPECT_EQ(captured([] { Interval::print_X({{1, 2}, {3, 4}}); }),
            "[1.000000, 2.000000] [3.000000, 4.000000] ");
  // printf_X writes the box front to back with no separator, while print_X ends each interval with
  // a space.
  EXPECT_EQ(captured([] { Interval::printf_X("%g", {{1, 2}, {3, 4}}); }), "[1, 2][3, 4]");
  EXPECT_EQ(captured([] { Interval::printf_I("%.2f", {0.5, 1}); }), "[0.50, 1.00]");
}

TEST(IntervalPrint, TextForms) {
  struct Case { std::string format; box b; std::string want; };
  const Case cases[] = {
      {"%g", {{1, 2}}, "[1, 2]"},
      {"%g", {{1, 2}, {3, 4}}, "[3, 4][1, 2]"},  // last interval first
      {"%g", {}, ""},
      {"<%+08.3e%%>", {{-1, 0.5}}, "[<-1.000e+00%>, <+5.000e-01%>]"},
      {"%lf", {{1, 2}}, "[1.000000, 2.000000]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Interval::sprintf_X(c.format, c.b), c.want) << c.format;
}

// fprintf_X keeps the box order, unlike sprintf_X. No newline is written, so a single fgets reads
// all three intervals.
TEST(IntervalPrint, ChannelForms) {
  std::FILE* channel = std::tmpfile();
  ASSERT_NE(channel, nullptr);
  Interval::fprintf_I(channel, "%g", {1, 2});
  Interval::fprintf_X(channel, "%g", {{3, 4}, {5, 6}});
  std::rewind(channel);
  char text[64] = {};
  ASSERT_NE(std::fgets(text, sizeof text, channel), nullptr);
  std::fclose(channel);
  EXPECT_STREQ(text, "[1, 2][3, 4][5, 6]");
}

TEST(IntervalPrint, FormatsThatDoNotTakeOneDoubleAreRejected) {
  // Each format is refused: the wrong conversion, two conversions or none, the '*' width, a lone
  // '%', %n after a valid %.f, and the 'L' length.
  for (const char* format : {"%s", "%d", "%f %f", "no conversion", "%*f", "%", "%.f%n", "%Lf"}) {
    EXPECT_THROW(Interval::sprintf_I(format, {1, 2}), Invalid_argument) << format;
  }
}

}  // namespace
