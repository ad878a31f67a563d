/*
 * Checks that matrot's rows are orthonormal, that its entries are the generator's first draws
 * after a reset, filled in the order the header gives, that mult_mat_F multiplies rows by the
 * point and rejects a short one, and that rotated test functions give the expected values.
 */
#include "objective/rotate.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "objective/testfunctions.hpp"
#include "platform/failure.hpp"
#include "platform/random.hpp"

namespace {

TEST(Rotate, MatrotRowsAreOrthonormal) {
  for (long n : {1L, 2L, 3L, 5L, 12L}) {
    Random::reset();
    const matrix m = Rotate::matrot(n);
    ASSERT_EQ(m.size(), static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
      ASSERT_EQ(m[i].size(), static_cast<std::size_t>(n));
      for (long j = 0; j < n; ++j) {
        double dot = 0.0;
        for (long k = 0; k < n; ++k) dot += m[i][k] * m[j][k];
        // A tolerance of 1e-13 still holds at n = 12, after many projections.
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-13) << n << ": " << i << "," << j;
      }
    }
  }
}

TEST(Rotate, MatrotComesFromTheFirstDrawsOfTheUnseededGenerator) {
  Random::reset();
  const double first = Rotate::rndg(), second = Rotate::rndg();
  EXPECT_GE(first, -1.0);
  EXPECT_LT(first, 1.0);

  // dim 1: the one draw scaled to unit length.
  Random::reset();
  // With one draw d, matrot gives d / |d|, so only the sign of the draw remains.
  EXPECT_NEAR(Rotate::matrot(1)[0][0], first > 0 ? 1.0 : -1.0, 1e-15);

  // dim 2: the last row is the first two draws, filled from its last entry.
  Random::reset();
  const matrix m2 = Rotate::matrot(2);
  const double norm = std::hypot(first, second);
  // Row 1 is handled first and has no rows below it, so it is only normalised: the first draw
  // fills m[1][1] and the second fills m[1][0].
  EXPECT_NEAR(m2[1][1], first / norm, 1e-15);
  EXPECT_NEAR(m2[1][0], second / norm, 1e-15);

  // Whatever was drawn or seeded since, a fresh start gives the same matrix.
  Random::init(12345);
  // Seeding and drawing in between must not change the result, because reset returns the generator
  // to its unseeded start.
  Random::int_(10);
  Random::reset();
  const matrix again = Rotate::matrot(2);
  EXPECT_EQ(again, m2);
}

TEST(Rotate, MultMatF) {
  struct Case {
    const char* what;
    matrix m;
    point x;
    point expected;
  };
  const Case cases[] = {
      {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {3, -4, 5}, {3, -4, 5}},
      {"zero point", {{0.3, -2}, {7, 1e5}}, {0, 0}, {0, 0}},
      {"rows times point", {{1, 2}, {3, 4}}, {10, 100}, {210, 430}},
      {"one coordinate per row", {{1, 1}}, {2, 3}, {5}},
      {"extra coordinates unused", {{2}}, {4, 99}, {8}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rotate::mult_mat_F(c.m, c.x), c.expected) << c.what;

  try {
    Rotate::mult_mat_F({{1, 2, 3}}, {1, 2});
    ADD_FAILURE() << "short point accepted";
  } catch (const Invalid_argument& e) {
    EXPECT_EQ(e.text(), "index out of bounds");
  }
}

TEST(Rotate, RotatedFunctions) {
  Func::dim = 3;
  Func::lowbound = -20;
  Func::highbound = 20;
  Func::pi = std::acos(-1.0);
  Random::reset();
  const matrix random_rotation = Rotate::matrot(3);
  const matrix identity{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const matrix swap_first_two{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  const point x{1.5, -2.0, 0.25};
  for (auto f : {Func::griewank_x, Func::ackley_x, Func::rastrigin_x, Func::schwefel_x,
                 Func::micha_x, Func::helice_x}) {
    // Any matrix maps the origin to the origin, so every rotation leaves f(0) exactly unchanged.
    EXPECT_EQ(Rotate::rotated_F(random_rotation, f)({0, 0, 0}), f({0, 0, 0}));
    EXPECT_EQ(Rotate::rotated_F(identity, f)(x), f(x));
    // The swap matrix turns (1.5, -2, 0.25) into (-2, 1.5, 0.25).
    EXPECT_EQ(Rotate::rotated_F(swap_first_two, f)(x), f({-2.0, 1.5, 0.25}));
  }
}

}  // namespace
