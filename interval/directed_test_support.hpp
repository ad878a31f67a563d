#pragma once
// Shared by the tests of the directed primitives: a table of named results
// checked bit for bit against their expected doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ios>
#include <vector>

namespace directed_test {

// Bitwise equality: tells -0 from +0; any NaN equals any NaN.
inline bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct expectation {
  const char* what;
  double actual;
  double expected;
};

inline void check_all(const std::vector<expectation>& table) {
  for (const auto& e : table) {
    EXPECT_TRUE(same(e.actual, e.expected))
        << e.what << ": " << std::hexfloat << e.actual << " instead of " << e.expected;
  }
}

}  // namespace directed_test
