/*
 * Tables of accepted and refused texts for int_of_string, float_of_string and split_fields, each
 * case named on failure. The integer tests also check both ends of long's range, where one unit
 * beyond must give no value rather than a wrapped one.
 */
#include "platform/conversions.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/fields.hpp"

TEST(IntOfString, AcceptsSignBasesAndUnderscoresOnly) {
  struct Case { const char* text; std::optional<long> value; };
  // "1__0_" gives 10 because an underscore is skipped once a digit has been seen; "_1" and "0x_1"
  // fail because no digit precedes their underscore.
  const Case cases[] = {
      {"3", 3}, {"-3", -3}, {"0", 0}, {"-0", 0}, {"007", 7},
      {"0x1F", 31}, {"0X1f", 31}, {"0o17", 15}, {"0O17", 15}, {"0b101", 5}, {"0B101", 5},
      {"-0x10", -16}, {"1_000", 1000}, {"1__0_", 10}, {"0x_1", std::nullopt},
      {"_1", std::nullopt}, {"+3", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {"0x", std::nullopt}, {"3.5", std::nullopt}, {"three", std::nullopt},
      {" 3", std::nullopt}, {"3 ", std::nullopt}, {"0b102", std::nullopt}, {"0o8", std::nullopt},
      {"1e3", std::nullopt}, {"--3", std::nullopt}, {"3\r", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::int_of_string(c.text), c.value) << c.text;
}

TEST(IntOfString, RefusesValuesOutsideLongWithoutWrapping) {
  const std::string max = std::to_string(LONG_MAX), min = std::to_string(LONG_MIN);
  EXPECT_EQ(platform::int_of_string(max), LONG_MAX);
  EXPECT_EQ(platform::int_of_string(min), LONG_MIN);
  // One past either end, in decimal and in hexadecimal.
  std::string above = max, below = min;
  // LONG_MAX ends in 7 and LONG_MIN in 8 for both 32- and 64-bit long, so raising the last
  // character gives one past each end without a carry.
  above.back() += 1;
  below.back() += 1;
  EXPECT_EQ(platform::int_of_string(above), std::nullopt);
  EXPECT_EQ(platform::int_of_string(below), std::nullopt);
  // Two hex digits per byte of f is the all-ones pattern, above LONG_MAX, so it is refused rather
  // than read as -1.
  EXPECT_EQ(platform::int_of_string("0x" + std::string(sizeof(long) * 2, 'f')), std::nullopt);
  EXPECT_EQ(platform::int_of_string("99999999999999999999999"), std::nullopt);
}

TEST(FloatOfString, ConvertsWholeDecimalOrHexadecimalTexts) {
  struct Case { const char* text; std::optional<double> value; };
  // " 1" and "\v-2_5" convert because strtod skips leading white space; "1 " and "3\r" leave
  // trailing text, and "\r" alone holds no number.
  const Case cases[] = {
      {"1e-3", 0.001}, {"1_0", 10.0}, {"-20", -20.0}, {"+2.5", 2.5}, {".5", 0.5}, {"5.", 5.0},
      {"0x1p-2", 0.25}, {"inf", INFINITY}, {"-infinity", -INFINITY}, {"1e999", INFINITY},
      {"", std::nullopt}, {"_", std::nullopt}, {"1.5x", std::nullopt}, {" 1", 1.0}, {"\v-2_5", -25.0}, {"\r", std::nullopt},
      {"1 ", std::nullopt}, {"three", std::nullopt}, {"3\r", std::nullopt}, {"e3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::float_of_string(c.text), c.value) << c.text;
  const std::optional<double> nan = platform::float_of_string("nan");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
  // An embedded NUL makes the text no number, although the part before it reads "1".
  EXPECT_EQ(platform::float_of_string(std::string("1\0" "2", 3)), std::nullopt);
}

TEST(SplitFields, KeepsNonEmptyPiecesBetweenSeparatorRuns) {
  using fields = std::vector<std::string>;
  struct Case { const char* line; fields expected; };
  // Runs of blanks, tabs and equal signs separate fields; a carriage return is none of these, so
  // it stays in the field.
  const Case cases[] = {
      {"dim 3", {"dim", "3"}},
      {"  dim = 3", {"dim", "3"}},
      {"dim==3\t", {"dim", "3"}},
      {"dim 3 4", {"dim", "3", "4"}},
      {"dim 3\r", {"dim", "3\r"}},
      {"disp", {"disp"}},
      {" \t= ", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::split_fields(c.line), c.expected) << c.line;
}
