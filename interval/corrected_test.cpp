// The switch-free directed operations against the x87 primitives, bit for
// bit: a table of edge operands crossed with itself, then random operands
// drawn to reach every exponent, near ties, cancellations and the limits of
// the exact errors. Both ways of taking an error are checked (the fused
// instruction only where the processor has it).
// CORRECTED_SAMPLES=<n> runs a longer random sample.
#include "interval/corrected.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace corr = chcw::corrected::detail;

using binary = double (*)(double, double);
using unary = double (*)(double);

// Pairs a switch-free operation with the x87 primitive whose bits it must reproduce.
struct binary_case {
  const char* name;
  binary corrected;
  binary x87;
};
struct unary_case {
  const char* name;
  unary corrected;
  unary x87;
};

// The flag chooses fused or Dekker errors for products and quotients; sums have a single form.
template <bool with_fma>
std::vector<binary_case> binary_operations() {
  return {{"add_low", corr::add_low, chcw::fadd_low},
          {"add_high", corr::add_high, chcw::fadd_high},
          {"sub_low", corr::sub_low, chcw::fsub_low},
          {"sub_high", corr::sub_high, chcw::fsub_high},
          {"mul_low", corr::mul_low<with_fma>, chcw::fmul_low},
          {"mul_high", corr::mul_high<with_fma>, chcw::fmul_high},
          {"div_low", corr::div_low<with_fma>, chcw::fdiv_low},
          {"div_high", corr::div_high<with_fma>, chcw::fdiv_high}};
}
template <bool with_fma>
std::vector<unary_case> unary_operations() {
  return {{"sqrt_low", corr::sqrt_low<with_fma>, chcw::fsqrt_low},
          {"sqrt_high", corr::sqrt_high<with_fma>, chcw::fsqrt_high}};
}

// Results are compared as bit patterns, so signed zeros and NaN patterns must match too.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest_normal = std::numeric_limits<double>::min();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

// Operands at and around every limit that the fast paths test.
std::vector<double> edge_operands() {
  std::vector<double> v = {0.0,
                           1.0,
                           2.0,
                           3.0,
                           0.1,
                           1.0 / 3.0,
                           std::sqrt(2.0),
                           0x1p-60,
                           0x1.fffffffffffffp-1,
                           0x1.0000000000001p0,
                           1e300,
                           1e-300,
                           largest,
                           smallest_normal,
                           smallest,
                           0x1p-1022 * 3,
                           inf,
                           std::numeric_limits<double>::quiet_NaN(),
                           0x1p27 + 1,
                           0x1p53 + 2,
                           4000.0,
                           23.0,
                           -17.0,
                           1e-12};
  // Each limit is taken with its two neighbours and 1.5 times it. 2^±480 square to the safe limits
  // 2^±960, 2^512 squares past the double range, and 2^-537 squares to 2^-1074, the smallest
  // subnormal.
  for (double limit : {0x1p-960, 0x1p960, 0x1p1020, 0x1p996, 0x1p-480, 0x1p480, 0x1p512, 0x1p-537}) {
    v.push_back(limit);
    v.push_back(std::nextafter(limit, 0.0));
    v.push_back(std::nextafter(limit, inf));
    v.push_back(limit * 1.5);
  }
  const std::size_t positive = v.size();
  // Negating every entry adds -0.0, -inf and the negative limits.
  for (std::size_t i = 0; i < positive; ++i) v.push_back(-v[i]);
  return v;
}

// A double of random sign and significand whose exponent is drawn over the
// whole range (subnormals and, rarely, infinities and NaNs included).
double any_double(std::mt19937_64& g) {
  // Raw 64 bits make the exponent field uniform over all its values. About 1 in 2048 draws is
  // subnormal or zero, and as many are infinities or NaNs.
  return std::bit_cast<double>(g());
}

// A double within a few units of v.
double near(double v, std::mt19937_64& g) {
  // Adds between -4 and +4 to the bit pattern, a step of up to four units.
  const auto steps = static_cast<std::int64_t>(g() % 9) - 4;
  return std::bit_cast<double>(bits(v) + static_cast<std::uint64_t>(steps));
}

// Moderate magnitudes, as interval bounds mostly are.
double moderate(std::mt19937_64& g) {
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-70, 70);
  return std::ldexp(mantissa(g), exponent(g));
}

// Pairs of operands of several kinds, in turn.
void random_pair(std::mt19937_64& g, std::uint64_t i, double& x, double& y) {
  // The operand kinds are chosen in turn: arbitrary doubles, moderate ones, a pair whose sum
  // cancels, factors whose product is near 1, and a second operand scaled down by up to 2^-1099,
  // so exponents far apart and underflow are reached. The last kind puts x within 2^40 of 2^±960,
  // so the safe limits are crossed from both sides.
  switch (i % 6) {
    case 0: x = any_double(g); y = any_double(g); break;
    case 1: x = moderate(g); y = moderate(g); break;
    case 2: x = moderate(g); y = -near(x, g); break;               // cancellation
    case 3: x = moderate(g); y = near(1.0 / x, g); break;          // products near 1
    case 4: x = any_double(g); y = std::ldexp(moderate(g), -(int)(g() % 1100)); break;
    default: {                                                     // quotients and products near the safe limits
      const int e = static_cast<int>(g() % 80) - 40;
      x = std::ldexp(moderate(g), (g() & 1) ? 960 + e : -960 + e);
      y = (g() & 1) ? moderate(g) : near(x, g);
    }
  }
}

std::uint64_t random_samples() {
  const char* n = std::getenv("CORRECTED_SAMPLES");
  // An unparsable value makes strtoull return 0, which runs no random samples.
  return n ? std::strtoull(n, nullptr, 10) : 300000;
}

template <bool with_fma>
void check_all(const char* path) {
  const std::vector<double> edges = edge_operands();
  int failures = 0;
  auto check_binary = [&](const binary_case& op, double x, double y) {
    const double got = op.corrected(x, y), expected = op.x87(x, y);
    // Only the first 20 mismatches are printed; the closing EXPECT_EQ still reports the total.
    if (bits(got) != bits(expected) && ++failures <= 20) {
      ADD_FAILURE() << path << " " << op.name << "(" << std::hexfloat << x << ", " << y << ") = " << got
                    << " instead of " << expected;
    }
  };
  auto check_unary = [&](const unary_case& op, double x) {
    const double got = op.corrected(x), expected = op.x87(x);
    if (bits(got) != bits(expected) && ++failures <= 20) {
      ADD_FAILURE() << path << " " << op.name << "(" << std::hexfloat << x << ") = " << got << " instead of "
                    << expected;
    }
  };
  // Every operation runs on each ordered pair of edge operands, including NaN, infinities and
  // signed zeros.
  for (const binary_case& op : binary_operations<with_fma>()) {
    for (double x : edges) {
      for (double y : edges) check_binary(op, x, y);
    }
  }
  for (const unary_case& op : unary_operations<with_fma>()) {
    for (double x : edges) check_unary(op, x);
  }
  // A fixed seed makes any failure reproducible.
  std::mt19937_64 g(20261214);
  const std::uint64_t samples = random_samples();
  const auto binaries = binary_operations<with_fma>();
  const auto unaries = unary_operations<with_fma>();
  for (std::uint64_t i = 0; i < samples; ++i) {
    double x, y;
    random_pair(g, i, x, y);
    for (const binary_case& op : binaries) check_binary(op, x, y);
    for (const unary_case& op : unaries) {
      check_unary(op, x);
      check_unary(op, std::fabs(x));
      // Roots of near-squares leave residuals close to zero, where the outward step is hardest to
      // decide. The root of |x| takes the fast path for a safe positive argument, and the root of
      // a negative x goes to the x87 primitive.
      check_unary(op, near(y * y, g));  // roots near exact squares
    }
  }
  EXPECT_EQ(failures, 0) << path;
}

TEST(Corrected, DekkerFormsMatchTheX87Primitives) { check_all<false>("Dekker"); }

TEST(Corrected, FusedFormsMatchTheX87Primitives) {
  if (!fused::available) GTEST_SKIP() << "no fused multiply-add on this processor";
  check_all<true>("fused");
}

// The public forms choose fused or Dekker errors at run time, so they are checked too.
TEST(Corrected, PublicFormsMatchTheX87Primitives) {
  const std::vector<double> edges = edge_operands();
  for (double x : edges) {
    for (double y : edges) {
      EXPECT_EQ(bits(chcw::corrected::mul_low(x, y)), bits(chcw::fmul_low(x, y)));
      EXPECT_EQ(bits(chcw::corrected::div_high(x, y)), bits(chcw::fdiv_high(x, y)));
      EXPECT_EQ(bits(chcw::corrected::sub_low(x, y)), bits(chcw::fsub_low(x, y)));
    }
    EXPECT_EQ(bits(chcw::corrected::sqrt_high(x)), bits(chcw::fsqrt_high(x)));
  }
}

// The cases of the primitives' own edge list, and the signs of exact zeros.
TEST(Corrected, EdgeResults) {
  using namespace chcw::corrected;
  EXPECT_EQ(add_low(1, 0x1p-60), 1.0);
  EXPECT_EQ(add_high(1, 0x1p-60), 1.0 + 0x1p-52);
  EXPECT_EQ(div_low(1, 3), 0x1.5555555555555p-2);
  EXPECT_EQ(div_high(1, 3), 0x1.5555555555556p-2);
  // add_low(5, -5) sums to 0 with no error, and -(-5 - -5) = -(+0) = -0. For 0.0 + -0.0 the same
  // step gives -(-0.0 - -0.0) = -0, while 0.0 + 0.0 gives -(-0.0 - 0.0) = +0.
  EXPECT_TRUE(std::signbit(sub_low(5, 5)));
  EXPECT_FALSE(std::signbit(sub_high(5, 5)));
  EXPECT_FALSE(std::signbit(add_low(0.0, 0.0)));
  EXPECT_TRUE(std::signbit(add_low(0.0, -0.0)));
  EXPECT_EQ(mul_low(1e300, 1e300), largest);
  EXPECT_EQ(mul_high(1e300, 1e300), inf);
  EXPECT_EQ(mul_low(-1e300, 1e300), -inf);
  EXPECT_EQ(mul_high(-1e300, 1e300), -largest);
  // The product 10^-600 rounds to 0 in nearest, with non-zero factors, so it is left to the x87
  // primitive, which gives 0 down and the smallest subnormal up.
  EXPECT_EQ(mul_low(1e-300, 1e-300), 0.0);
  EXPECT_EQ(mul_high(1e-300, 1e-300), smallest);
  // The two bounds of the square root of 2 are adjacent doubles, one unit apart in the last hex
  // digit.
  EXPECT_EQ(sqrt_low(2), 0x1.6a09e667f3bccp0);
  EXPECT_EQ(sqrt_high(2), 0x1.6a09e667f3bcdp0);
}

}  // namespace
