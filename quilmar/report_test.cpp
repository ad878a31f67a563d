// The text of a report.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "quilmar/report.hpp"

namespace {

TEST(Report, CoordinatesWithSixDecimalsEachFollowedByABlankThenTheValue) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    point x;
    double fx;
    std::string text;
  } rows[] = {
      {{1.5, -2.25}, 0.125, "x=1.500000 -2.250000 \nfx=0.125000\n\n"},
      {{0.0}, -0.0, "x=0.000000 \nfx=-0.000000\n\n"},
      {{inf, -inf, std::numeric_limits<double>::quiet_NaN()}, 1e-7,
       "x=inf -inf nan \nfx=0.000000\n\n"},
  };
  // The buffer starts with text in it, so each row also checks that format_report replaces the
  // text rather than appending to it.
  std::string text = "left over";
  for (const auto& row : rows) {
    Quilmar::format_report(text, row.x, row.fx);
    EXPECT_EQ(text, row.text);
  }
  // The widest number prints whole.
  Quilmar::format_report(text, {-DBL_MAX}, 0.0);
  // With %f, -DBL_MAX takes 317 characters: a minus sign, 309 integer digits and ".000000". The 1
  // is the blank that follows it.
  EXPECT_EQ(text.size(), std::string("x=").size() + 317 + 1 + std::string("\nfx=0.000000\n\n").size());
}

}  // namespace
