#pragma once
// Helpers shared by the interval tests: bound-wise identity (telling -0.0
// from +0.0, matching NaN with NaN) and the check of a failure's text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "interval/interval.hpp"
#include "platform/failure.hpp"

namespace interval_test {

constexpr double inf = std::numeric_limits<double>::infinity();
inline const double nan = std::numeric_limits<double>::quiet_NaN();

inline bool same(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
  return x == y && std::signbit(x) == std::signbit(y);
}

// Equal bounds; zeros compare equal whatever their sign.
inline bool equal(Interval::interval a, Interval::interval b) {
  const auto eq = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return eq(a.low, b.low) && eq(a.high, b.high);
}

inline std::string show(Interval::interval a) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.17g, %.17g]", a.low, a.high);
  return text;
}

#define EXPECT_INTERVAL(got, want)                                                    \
  EXPECT_TRUE(::interval_test::equal((got), (want)))                                  \
      << "got " << ::interval_test::show(got) << ", want " << ::interval_test::show(want)

// The same bounds, telling -0.0 from +0.0.
#define EXPECT_SAME_INTERVAL(got, want)                                        \
  EXPECT_TRUE(::interval_test::same((got).low, (want).low) &&                   \
              ::interval_test::same((got).high, (want).high))                   \
      << "got " << ::interval_test::show(got) << ", want " << ::interval_test::show(want)

// Runs f and returns the text of the Failure it raised, or "no failure".
inline std::string failure_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& e) {
    return e.text();
  }
  return "no failure";
}

}  // namespace interval_test
