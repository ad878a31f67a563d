// The kept enclosures: found only for the very same bits of the argument,
// and cos_I / sin_I through them equal to the computation itself, with
// arguments that repeat and arguments that collide in the table.
#include "interval/recent_enclosures.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "interval/chcw.hpp"
#include "interval/interval.hpp"

namespace {

using Interval::interval;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(RecentEnclosures, FoundOnlyForTheSameBits) {
  Interval::detail::recent_enclosures recent;
  int computed = 0;
  auto width = [&](interval a) {
    ++computed;
    return interval{a.high - a.low, a.high - a.low};
  };
  recent.find_or_compute({1, 2}, width);
  recent.find_or_compute({1, 2}, width);
  EXPECT_EQ(computed, 1);
  recent.find_or_compute({-0.0, 2}, width);  // another key than +0
  recent.find_or_compute({0.0, 2}, width);
  recent.find_or_compute({-0.0, 2}, width);
  EXPECT_GE(computed, 3);
  const interval n{std::nan(""), 1};
  recent.find_or_compute(n, width);
  const int before = computed;
  recent.find_or_compute(n, width);  // NaN bits are a key like any other
  EXPECT_EQ(computed, before);
  // Many arguments: every answer is that of its own argument.
  for (int i = 0; i < 5000; ++i) {
    const interval a{static_cast<double>(i), static_cast<double>(2 * i + 1)};
    EXPECT_EQ(recent.find_or_compute(a, width).low, static_cast<double>(i + 1));
  }
}

TEST(RecentEnclosures, SineAndCosineEqualTheirComputation) {
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> unit(-20.0, 20.0);
  std::vector<interval> pool;
  for (int i = 0; i < 3000; ++i) {
    const double a = unit(g), b = unit(g);
    pool.push_back({std::fmin(a, b), std::fmax(a, b)});
  }
  for (int i = 0; i < 200000; ++i) {
    const interval a = pool[g() % pool.size()];  // arguments come back, and collide
    double lo = 0, hi = 0;
    chcw::fcos_I(a.low, a.high, lo, hi);
    const interval c = Interval::cos_I(a);
    ASSERT_EQ(bits(c.low), bits(lo));
    ASSERT_EQ(bits(c.high), bits(hi));
    chcw::fsin_I(a.low, a.high, lo, hi);
    const interval s = Interval::sin_I(a);
    ASSERT_EQ(bits(s.low), bits(lo));
    ASSERT_EQ(bits(s.high), bits(hi));
  }
}

}  // namespace
