#include "objective/dim_memory.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/failure.hpp"

namespace {

using platform::memory_figures;

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
constexpr Func::held_points matrix_only{};
constexpr Func::held_points simplex{.per_dim = 1, .fixed = 1};  // kormel's dim + 1 vertices

// True when the check lets `dim` through.
bool fits(long dim, Func::held_points points, const memory_figures& memory) {
  try {
    Func::check_dim_fits(dim, points, memory);
    return true;
  } catch (const Failure& f) {
    EXPECT_EQ(f.text(), "dim too large for memory");
    return false;
  }
}

TEST(DimMemory, DoublesHeldCountTheMatrixAndThePointsWithoutWrapping) {
  struct Case {
    long dim;
    Func::held_points points;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {0, simplex, 0},
      {1, matrix_only, 1},
      {1, simplex, 3},
      {1000, matrix_only, 1000000},
      {1000, simplex, 2001000},
      {3, {.per_dim = 2, .fixed = 5}, 9 + 11 * 3},
      // The largest 32-bit long: (2n + 1) n is just below 2^63, exact on both builds.
      {2147483647, simplex, 9223372030412324865ULL},
      // Overflows saturate: in the point count, in n + points, in the product.
      {2, {.per_dim = most, .fixed = 0}, most},
      {2, {.per_dim = 0, .fixed = most - 1}, most},
      {3, {.per_dim = 0, .fixed = most / 3}, most},
  };
  for (const Case& c : cases) EXPECT_EQ(Func::doubles_held(c.dim, c.points), c.expected) << c.dim;
  if constexpr (sizeof(long) == 8) {
    const long side = std::numeric_limits<long>::max() >> 31;  // 2^32 - 1, written so on 32 bits too
    EXPECT_EQ(Func::doubles_held(side, matrix_only), 18446744065119617025ULL);  // (2^32 - 1)^2
    EXPECT_EQ(Func::doubles_held(side + 1, matrix_only), most);                 // 2^64
    EXPECT_EQ(Func::doubles_held(std::numeric_limits<long>::max(), simplex), most);
  }
}

// kormel at dim 1000 holds 2,001,000 doubles (16,008,000 bytes), of which
// the matrix is 8,000,000 bytes.
TEST(DimMemory, TheRunMustFitInTheSmallestKnownFigure) {
  constexpr std::uint64_t kormel_1000 = 16008000, matrix_1000 = 8000000, plenty = 1ULL << 40;
  struct Case {
    const char* what;
    long dim;
    Func::held_points points;
    memory_figures memory;  // physical, available, address-space limit
    bool fits;
  };
  const Case cases[] = {
      {"nothing known", 1000, simplex, {}, true},
      {"room for exactly the matrix and the simplex", 1000, simplex, {plenty, kormel_1000, plenty}, true},
      {"one byte short", 1000, simplex, {plenty, kormel_1000 - 1, plenty}, false},
      {"room rounded down to whole doubles", 1000, simplex, {plenty, kormel_1000 + 7, plenty}, true},
      {"the matrix alone fits, the simplex does not", 1000, simplex, {plenty, matrix_1000 + 8, plenty}, false},
      {"the same room without the simplex", 1000, matrix_only, {plenty, matrix_1000 + 8, plenty}, true},
      {"the address-space limit is the smaller", 1000, simplex, {plenty, plenty, kormel_1000 - 1}, false},
      {"the available memory is the smaller", 1000, simplex, {plenty, kormel_1000 - 1, plenty}, false},
      {"only the physical memory known", 1000, simplex, {kormel_1000 - 1, std::nullopt, std::nullopt}, false},
      {"only the address-space limit known", 1000, simplex, {std::nullopt, std::nullopt, kormel_1000}, true},
      {"an unknown figure does not count", 1000, simplex, {std::nullopt, kormel_1000, std::nullopt}, true},
      {"dim 1 of kormel: three doubles", 1, simplex, {std::nullopt, 24, std::nullopt}, true},
      {"dim 1 of kormel, a byte short", 1, simplex, {std::nullopt, 23, std::nullopt}, false},
      {"no room at all", 1, matrix_only, {0, 0, 0}, false},
      // About 9.2e18 doubles: beyond the largest array whatever the memory.
      {"a count beyond any array", 2147483647, simplex, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fits(c.dim, c.points, c.memory), c.fits) << c.what;
}

TEST(DimMemory, TheMatrixMustFitInTheLargestArrayOfDoubles) {
  const std::uint64_t largest = std::vector<double>().max_size();
  auto n = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(largest)));
  while (n * n > largest) --n;
  while ((n + 1) * (n + 1) <= largest) ++n;
  ASSERT_LE(n, static_cast<std::uint64_t>(std::numeric_limits<long>::max()));
  const auto side = static_cast<long>(n);
  EXPECT_TRUE(fits(side, matrix_only, {}));
  EXPECT_FALSE(fits(side + 1, matrix_only, {}));
}

// The smallest dim whose dim x dim doubles exceed the physical memory.
long dim_beyond_memory() {
  const double bytes = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGE_SIZE));
  return static_cast<long>(std::sqrt(bytes / sizeof(double))) + 2;
}

// On this machine, with the figures read as the start-up reads them.
TEST(DimMemory, MatrixTooLargeForMemoryIsRefusedBeforeItIsBuilt) {
  const memory_figures here = platform::read_memory_figures();
  for (long n : {0L, 1L, 2L, 1000L}) EXPECT_NO_THROW(Func::check_dim_fits(n, matrix_only, here)) << n;
  // With a 64-bit long, the last one's n * n overflows 64 bits.
  for (long n : {dim_beyond_memory(), 100000000L, std::numeric_limits<long>::max()}) {
    try {
      Func::check_dim_fits(n, matrix_only, here);
      ADD_FAILURE() << n << " accepted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), "dim too large for memory") << n;
    }
  }
}

}  // namespace
