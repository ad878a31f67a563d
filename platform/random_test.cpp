/*
 * Checks the seeded and unseeded sequences against fixed values, that every draw stays inside its
 * bound, and that int_ refuses a bound of zero or below.
 */
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "platform/failure.hpp"

namespace {

// The sequence must be the same on i386 and x86-64: these values were taken
// once and are checked on both builds.
TEST(Random, GoldenSequencesMatchOnEveryBuild) {
  // The three int_ draws come before the two float_ draws from the same state, so the order of
  // draws is part of each case.
  struct Case {
    bool seeded;
    long seed;
    long ints[3];      // int_(1000) three times
    double floats[2];  // then float_(1.0) twice
  };
  const Case cases[] = {
      {false, 0, {420, 82, 768}, {0.4165890778296456, 0.73299677905699012}},
      {true, 42, {742, 102, 9}, {0.92469294532538759, 0.99180391428210279}},
      {true, -7, {794, 852, 865}, {0.41427071416920513, 0.45034539652077255}},
  };
  for (const Case& c : cases) {
    if (c.seeded) {
      Random::init(c.seed);
    } else {
      Random::reset();
    }
    for (long expected : c.ints) EXPECT_EQ(Random::int_(1000), expected) << c.seed;
    for (double expected : c.floats) EXPECT_EQ(Random::float_(1.0), expected) << c.seed;
  }
}

TEST(Random, DrawsStayBelowTheirBound) {
  Random::init(3);
  for (long bound : {1L, 2L, 3L, 1000003L, LONG_MAX}) {
    for (int k = 0; k < 200; ++k) {
      const long r = Random::int_(bound);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, bound);
    }
  }
  const double tiny = std::numeric_limits<double>::denorm_min();
  // With denorm_min, a unit above one half rounds the product up to the bound, and float_ then
  // steps toward zero and returns 0.
  for (double bound : {1.0, 2.0, 1e-300, 5 * tiny, tiny}) {
    for (int k = 0; k < 200; ++k) {
      const double r = Random::float_(bound);
      ASSERT_GE(r, 0.0);
      ASSERT_LT(r, bound);
    }
  }
}

TEST(Random, NonPositiveIntegerBoundIsRefused) {
  // LONG_MIN shows that the sign check comes before the bound is converted to an unsigned word.
  for (long bound : {0L, -1L, LONG_MIN}) {
    try {
      Random::int_(bound);
      ADD_FAILURE() << bound;
    } catch (const Invalid_argument& e) {
      EXPECT_EQ(e.text(), "Random.int");
    }
  }
}

}  // namespace
