// The rounding switch, the arithmetic family, the conversions and the
// remainders on their edge cases, and the state of the control word after
// every directed primitive.
#include "interval/chcw.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "interval/directed.hpp"
#include "interval/directed_test_support.hpp"
#include "interval/x87.hpp"

namespace {

using chcw::extended;

constexpr double largest = std::numeric_limits<double>::max();
constexpr double tiniest = std::numeric_limits<double>::denorm_min();

using directed_test::check_all;
using directed_test::expectation;

// Each case has one rounding direction. 1 + 2^-60 lies strictly between 1 and the next double 1 +
// 2^-52, so rounding down gives 1 and rounding up gives 1 + 2^-52. An exact zero difference is -0
// rounded down and +0 rounded up. A product past the double range goes to the largest finite value
// on the side toward zero and to the infinity on the side away from it. A product below the
// subnormals gives 0 or the smallest subnormal.
TEST(Chcw, DirectedArithmeticRoundsOnceInItsDirection) {
  check_all({
      {"fadd_low(1, 2^-60)", chcw::fadd_low(1, 0x1p-60), 1.0},
      {"fadd_high(1, 2^-60)", chcw::fadd_high(1, 0x1p-60), 1.0 + 0x1p-52},
      {"fadd(1, 2^-60)", chcw::fadd(1, 0x1p-60), 1.0},
      {"fdiv_low(1, 3)", chcw::fdiv_low(1, 3), 0x1.5555555555555p-2},
      {"fdiv_high(1, 3)", chcw::fdiv_high(1, 3), 0x1.5555555555556p-2},
      {"fsub_high(x, x)", chcw::fsub_high(0.7, 0.7), 0.0},
      {"fsub_low(x, x)", chcw::fsub_low(0.7, 0.7), -0.0},
      {"fmul_low(1e300, 1e300)", chcw::fmul_low(1e300, 1e300), largest},
      {"fmul_high(1e300, 1e300)", chcw::fmul_high(1e300, 1e300), INFINITY},
      {"fmul_low(-1e300, 1e300)", chcw::fmul_low(-1e300, 1e300), -INFINITY},
      {"fmul_high(-1e300, 1e300)", chcw::fmul_high(-1e300, 1e300), -largest},
      {"fmul_low(1e-300, 1e-300)", chcw::fmul_low(1e-300, 1e-300), 0.0},
      {"fmul_high(1e-300, 1e-300)", chcw::fmul_high(1e-300, 1e-300), tiniest},
      {"fsub_low(1, 2^-60)", chcw::fsub_low(1, 0x1p-60), 1.0 - 0x1p-53},
      {"fdiv_high(1, 0)", chcw::fdiv_high(1, 0), INFINITY},
      {"fdiv_low(0, 0)", chcw::fdiv_low(0, 0), NAN},
      {"fadd_high(inf, -inf)", chcw::fadd_high(INFINITY, -INFINITY), NAN},
      {"fmul_low(NaN, 1)", chcw::fmul_low(NAN, 1), NAN},
  });
}

TEST(Chcw, ExtendedFormsKeepTheirPrecision) {
  // 1 + 2^-60 is an extended value; the directed forms pick the neighbours
  // of 1 + 2^-70 in extended precision.
  EXPECT_EQ(chcw::fadd_l(1.0L, 0x1p-60L), 1.0L + 0x1p-60L);
  // Extended values carry a 64-bit significand, so the value after 1 is 1 + 2^-63, and 1 + 2^-70
  // falls between the two.
  EXPECT_EQ(chcw::fadd_low_l(1.0L, 0x1p-70L), 1.0L);
  EXPECT_EQ(chcw::fadd_high_l(1.0L, 0x1p-70L), 1.0L + 0x1p-63L);
  // 1/3 lies in the binade [1/4, 1/2), where one extended unit is 2^-2 * 2^-63 = 2^-65. A
  // difference of exactly that shows the two bounds are adjacent and on either side of 1/3.
  EXPECT_EQ(chcw::fdiv_high_l(1.0L, 3.0L) - chcw::fdiv_low_l(1.0L, 3.0L), 0x1p-65L);
  // Rounding a negative product down is the mirror of rounding its positive twin up, so the two
  // must be exact negatives.
  EXPECT_EQ(chcw::fmul_low_l(-3.0L, 1.0L / 3), -chcw::fmul_high_l(3.0L, 1.0L / 3));
}

TEST(Chcw, ConversionsRoundInTheirDirection) {
  const extended between = 1.0L + 0x1p-60L;  // between 1 and 1 + 2^-52
  // For a negative value, rounding down moves away from zero, to -(1 + 2^-52). 2^-1080 is below
  // the smallest subnormal double 2^-1074, and 2^1100 is above the double range, so each is
  // clamped to 0, the smallest subnormal or the largest double by direction.
  std::vector<expectation> table = {
      {"to_low(1 + 2^-60)", chcw::to_low(between), 1.0},
      {"to_high(1 + 2^-60)", chcw::to_high(between), 1.0 + 0x1p-52},
      {"to_low(-(1 + 2^-60))", chcw::to_low(-between), -1.0 - 0x1p-52},
      {"to_high(0.5)", chcw::to_high(0.5L), 0.5},
      {"to_low(2^-1080)", chcw::to_low(0x1p-1080L), 0.0},
      {"to_high(2^-1080)", chcw::to_high(0x1p-1080L), tiniest},
      {"to_low(2^1100)", chcw::to_low(0x1p1100L), largest},
      {"ffloat_low(2^31 - 1)", chcw::ffloat_low(2147483647L), 2147483647.0},
      {"ffloat_high(-2^31)", chcw::ffloat_high(-2147483647L - 1), -2147483648.0},
      {"ffloat(-7)", chcw::ffloat(-7), -7.0},
  };
  // 2^53 + 1 needs 54 significant bits, so it falls between the doubles 2^53 and 2^53 + 2. The
  // largest long, 2^63 - 1, rounds up to 2^63.
  if constexpr (sizeof(long) == 8) {
    const long above = static_cast<long>(0x1p53) + 1;  // only on 63-bit longs
    table.push_back({"ffloat_low(2^53 + 1)", chcw::ffloat_low(above), 0x1p53});
    table.push_back({"ffloat_high(2^53 + 1)", chcw::ffloat_high(above), 0x1p53 + 2});
    table.push_back({"ffloat_high(max long)", chcw::ffloat_high(std::numeric_limits<long>::max()), 0x1p63});
  }
  check_all(table);
}

// fprem truncates the quotient, so 5.5 = 2*2 + 1.5 and the remainder takes the dividend's sign.
// The result for 1e308 is checked against std::fmod because the exact remainder of so large a
// dividend is not written out here.
TEST(Chcw, RemaindersFollowTheirQuotientRule) {
  check_all({
      {"fprem(5.5, 2)", chcw::fprem(5.5, 2), 1.5},
      {"fprem(-5.5, 2)", chcw::fprem(-5.5, 2), -1.5},
      {"fprem(1e308, 3)", chcw::fprem(1e308, 3), std::fmod(1e308, 3)},
      {"fprem(1, 0)", chcw::fprem(1, 0), NAN},
      {"fprem(inf, 2)", chcw::fprem(INFINITY, 2), NAN},
      {"fprem(3, inf)", chcw::fprem(3, INFINITY), 3.0},
  });
  // A bits value of -1 means the quotient bits are not checked for that case.
  struct case_ {
    extended x, y, rem;
    int bits;
  };
  // 5.5/2 = 2.75 gives n = 3 and 5.5 - 6 = -0.5. 7/2 = 3.5 ties to the even 4, giving 7 - 8 = -1
  // and low bits 4. -5.5 gives n = -3, remainder 0.5 and bits 3 from abs(n).
  for (const auto& c : std::vector<case_>{{5.5L, 2, -0.5L, 3}, {7, 2, -1, 4}, {-5.5L, 2, 0.5L, 3},
                                          {1e4000L, 3, std::remainder(1e4000L, 3.0L), -1}}) {
    // Both outputs start at values that would show if the call left them unset.
    extended rem = 0;
    int bits = -1;
    chcw::fprem1_l(c.x, c.y, rem, bits);
    EXPECT_EQ(rem, c.rem) << static_cast<double>(c.x);
    if (c.bits >= 0) {
      EXPECT_EQ(bits, c.bits) << static_cast<double>(c.x);
    }
  }
}

// The outward step of the transcendental bounds against std::nextafter, on
// the values where the representation changes: zeros, the subnormal
// boundary, binade boundaries, the largest finite values, infinities, NaN.
TEST(Chcw, ExtendedStepsAgreeWithNextafter) {
  using lim = std::numeric_limits<extended>;
  // Exact, since both terms are multiples of the smallest subnormal.
  const extended largest_subnormal = lim::min() - lim::denorm_min();
  const std::vector<extended> values = {
      0.0L, -0.0L, lim::denorm_min(), -lim::denorm_min(), 2 * lim::denorm_min(), largest_subnormal,
      -largest_subnormal, lim::min(), -lim::min(), lim::min() + lim::denorm_min(), 1.0L, -1.0L,
      1.0L - lim::epsilon() / 2, 1.0L + lim::epsilon(), 1.0L + 2 * lim::epsilon(),
      2.0L - 3 * lim::epsilon(), -2.0L + 3 * lim::epsilon(), 2.0L, 0.1L, -3.5L, 0x1p100L, lim::max(),
      -lim::max(), std::nextafter(lim::max(), 0.0L), lim::infinity(), -lim::infinity(),
      lim::quiet_NaN()};
  // Expected advances one nextafter per unit, so step_extended(v, dir, k) must equal k successive
  // steps. Once an infinity is reached, expected stays there. An infinite v is expected to stay
  // fixed in both directions.
  for (extended v : values) {
    for (bool upward : {false, true}) {
      extended expected = v;
      for (int units = 1; units <= 5; ++units) {
        if (!std::isinf(expected)) expected = std::nextafter(expected, upward ? lim::infinity() : -lim::infinity());
        if (std::isinf(v)) expected = v;
        const extended got = chcw::detail::step_extended(v, upward, units);
        // Comparing bytes rather than with == tells -0.0 from +0.0.
        constexpr std::size_t format_bytes = 10;  // the rest of a long double is padding
        const bool same_bits = std::isnan(got) ? std::isnan(expected)
                                               : std::memcmp(&got, &expected, format_bytes) == 0;
        EXPECT_TRUE(same_bits) << std::hexfloat << v << (upward ? " up " : " down ") << units << ": " << got
                               << " instead of " << expected;
      }
    }
  }
}

// The mode left by set_high rounds the plain fadd of 1 + 2^-60 up to 1 + 2^-52. A conversion of
// 2^30 + 1, which is exact, must come out the same in any mode.
TEST(Chcw, ModeSwitchesStayUntilTheNextDirectedPrimitive) {
  chcw::set_high();
  EXPECT_EQ(chcw::fadd(1, 0x1p-60), 1.0 + 0x1p-52);
  EXPECT_EQ(chcw::ffloat(1L << 30 | 1), static_cast<double>(1L << 30 | 1));
  chcw::set_low();
  EXPECT_EQ(chcw::fsub(1, 0x1p-60), 1.0 - 0x1p-53);
  (void)chcw::fmul_high(3, 3);
  // fmul_high returned with round-to-nearest in force, undoing the earlier set_low, so 1 + 2^-60
  // rounds to 1.
  EXPECT_EQ(chcw::fadd(1, 0x1p-60), 1.0);
  chcw::set_high();
  chcw::set_nearest();
  EXPECT_EQ(chcw::fadd(1, 0x1p-60), 1.0);
}

// Every directed primitive, with representative arguments.
const std::vector<std::pair<const char*, std::function<void()>>> directed_primitives = {
    {"fadd_low", [] { chcw::fadd_low(1, 3); }},
    {"fsub_high", [] { chcw::fsub_high(1, 3); }},
    {"fmul_low_l", [] { chcw::fmul_low_l(1, 3); }},
    {"fdiv_high_l", [] { chcw::fdiv_high_l(1, 3); }},
    {"ffloat_low", [] { chcw::ffloat_low(12345); }},
    {"to_high", [] { chcw::to_high(0.1L); }},
    {"fsqrt_low", [] { chcw::fsqrt_low(2); }},
    {"flog_high", [] { chcw::flog_high(0.3); }},
    {"fexp_low", [] { chcw::fexp_low(-3); }},
    {"flog_pow_high", [] { chcw::flog_pow_high(3, 0.5); }},
    {"flog_pow_low of an integer power", [] { chcw::flog_pow_low(3, -5); }},
    {"fexp_high(+inf)", [] { chcw::fexp_high(INFINITY); }},
    {"facos_low", [] { chcw::facos_low(0.2); }},
    {"fasin_high", [] { chcw::fasin_high(-0.2); }},
    {"fatan_low", [] { chcw::fatan_low(-1, 1); }},
    {"fexm1_high_l", [] { chcw::fexm1_high_l(2); }},
    {"fcosh_low", [] { chcw::fcosh_low(2); }},
    {"fsinh_high", [] { chcw::fsinh_high(-2); }},
    {"ftanh_low", [] { chcw::ftanh_low(0.5); }},
    {"fsin_low", [] { chcw::fsin_low(1e10); }},
    {"fcos_high", [] { chcw::fcos_high(3); }},
    {"ftan_low", [] { chcw::ftan_low(1.5); }},
    {"fcos_low_aux", [] { chcw::fcos_low_aux(3, 3); }},
    {"fsin_high_aux", [] { chcw::fsin_high_aux(3, 3); }},
    {"fcos_I", [] { double lo, hi; chcw::fcos_I(1, 2, lo, hi); }},
    {"fsin_I", [] { double lo, hi; chcw::fsin_I(1, 2, lo, hi); }},
};

TEST(Chcw, DirectedPrimitivesReturnInRoundToNearest) {
  // Bits 10 and 11 of the x87 control word hold the rounding mode; 00 means round to nearest.
  constexpr std::uint16_t rounding_field = 0x0C00;
  // Each primitive is entered under every mode, to check that it restores round to nearest
  // whatever held before. The other control-word bits must come back unchanged.
  for (auto enter : {chcw::set_nearest, chcw::set_low, chcw::set_high}) {
    for (const auto& [name, call] : directed_primitives) {
      enter();
      const std::uint16_t before = x87::control_word();
      call();
      const std::uint16_t after = x87::control_word();
      EXPECT_EQ(after & rounding_field, 0) << name;
      EXPECT_EQ(after & ~rounding_field, before & ~rounding_field) << name;
    }
  }
  // Leaves the unit rounding to nearest for the tests that follow.
  chcw::set_nearest();
}

}  // namespace
