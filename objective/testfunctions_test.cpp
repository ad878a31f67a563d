/*
 * Pins the point test functions to exact values under chosen settings. publish writes the globals
 * each function reads at every call, so it runs before each case, with pi recomputed as acos(-1).
 * Results are compared with EXPECT_EQ, so each expected value follows the function's fixed order
 * of operations rather than a rearranged formula.
 */
#include "objective/testfunctions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "objective/func.hpp"
#include "objective/func_startup.hpp"
#include "platform/failure.hpp"

namespace {

using Fn = double (*)(const point&);

struct Settings {
  long dim;
  double low, high;
};

void publish(const Settings& s) {
  Func::dim = s.dim;
  Func::lowbound = s.low;
  Func::highbound = s.high;
  Func::bound_width = s.high - s.low;
  Func::pi = std::acos(-1.0);
}

TEST(TestFunctions, KnownValues) {
  const double pi = std::acos(-1.0);
  struct Case {
    std::string what;
    Fn f;
    Settings settings;
    point x;
    double expected;
  };
  // Schwefel at the origin has a zero sum, so its value is dim times the larger bound magnitude:
  // bounds -30 and 20 give 2*30 = 60, bounds -5 and 7 give 2*7 = 14. Rastrigin at (1, 0): s = (1 +
  // (10 + 0)) - 10cos(2pi) = 1, then (0 + (10 + 1)) - 10cos(0) = 1, so 1/(1 + 1) = 0.5.
  const Case cases[] = {
      {"griewank origin", Func::griewank_x, {2, -20, 20}, {0, 0}, 1.0},
      {"rastrigin origin", Func::rastrigin_x, {2, -20, 20}, {0, 0}, 1.0},
      {"helice origin", Func::helice_x, {2, -20, 20}, {0, 0}, 1.0},
      {"micha origin is n", Func::micha_x, {3, -20, 20}, {0, 0, 0}, 3.0},
      {"schwefel origin is n*M", Func::schwefel_x, {2, -20, 20}, {0, 0}, 40.0},
      {"schwefel takes the larger bound magnitude", Func::schwefel_x, {2, -30, 20}, {0, 0}, 60.0},
      {"schwefel with the high bound larger", Func::schwefel_x, {2, -5, 7}, {0, 0}, 14.0},
      // In the fixed order of operations r comes out as 2^-51, not 0.
      {"ackley origin", Func::ackley_x, {2, -20, 20}, {0, 0}, 0.9999999999999996},
      // 10 joins the running sum before the square, the cosine term goes last.
      {"rastrigin at an integer point", Func::rastrigin_x, {2, -20, 20}, {1, 0}, 0.5},
      // The first coordinate is divided by sqrt(1), the second by sqrt(2).
      {"griewank first coordinate", Func::griewank_x, {1, -20, 20}, {1},
       1.0 / (1.0 + ((1.0 / 4000.0 - std::cos(1.0)) + 1.0))},
      {"griewank second coordinate", Func::griewank_x, {2, -20, 20}, {0, 2},
       1.0 / (1.0 + ((4.0 / 4000.0 - std::cos(2.0 / std::sqrt(2.0))) + 1.0))},
      // The second coordinate is weighted by its 1-based index 2.
      {"micha second coordinate", Func::micha_x, {2, -20, 20}, {0, 1.5},
       2.0 + std::sin(1.5) * std::pow(std::sin(((1.5 * 1.5) * 2) / pi), 20.0)},
  };
  for (const Case& c : cases) {
    publish(c.settings);
    EXPECT_EQ(c.f(c.x), c.expected) << c.what;
  }
}

TEST(TestFunctions, HeliceReadsTheFirstTwoCoordinatesOnly) {
  publish({3, -20, 20});
  EXPECT_EQ(Func::helice_x({1, 0, 5}), Func::helice_x({1, 0, -3}));
  // Both points have r = 1, but swapping the first two coordinates moves the angle from 0 to pi/2,
  // so the cosine term differs.
  EXPECT_NE(Func::helice_x({1, 0, 5}), Func::helice_x({0, 1, 5}));
  for (const point& tooShort : {point{}, point{1.0}}) {
    try {
      Func::helice_x(tooShort);
      ADD_FAILURE() << tooShort.size();
    } catch (const Invalid_argument& e) {
      EXPECT_EQ(e.text(), "index out of bounds");
    }
  }
}

TEST(TestFunctions, SchwefelFitnessForm) {
  // The constant is the double nearest to 418.9829.
  const double c = 418.9829;
  // The bit pattern is compared rather than the value, so the stored constant is held to one exact
  // double.
  std::uint64_t bits;
  std::memcpy(&bits, &c, sizeof bits);
  EXPECT_EQ(bits, 0x407A2FB9F559B3D0u);
  struct Case {
    std::string what;
    Settings settings;
    point x;
    double expected;
  };
  const double near_optimum = 420.9687;
  const double term = near_optimum * std::sin(std::sqrt(near_optimum));
  const Case cases[] = {
      {"origin", {2, -20, 20}, {0, 0}, 1.0 / (1.0 + 2 * c)},
      // The bounds play no part, unlike in the other form.
      {"origin, other bounds", {2, -500, 7}, {0, 0}, 1.0 / (1.0 + 2 * c)},
      {"negative coordinate", {1, -20, 20}, {-4}, 1.0 / (1.0 + (c - -4 * std::sin(2.0)))},
      {"near the optimum", {2, -500, 500}, {near_optimum, near_optimum},
       1.0 / (1.0 + (2 * c - (term + term)))},
      // n is the published dim, not the point's size: unguarded, negative.
      {"dim below the point's size", {1, -500, 500}, {near_optimum, near_optimum},
       1.0 / (1.0 + (c - (term + term)))},
  };
  for (const Case& k : cases) {
    publish(k.settings);
    EXPECT_EQ(Func::schwefel_fitness_x(k.x), k.expected) << k.what;
  }
  // dim is still 1 from the last case, so r is about 418.98 - 837.97, below -1, and 1/(1 + r) is
  // negative.
  EXPECT_LT(Func::schwefel_fitness_x({near_optimum, near_optimum}), 0.0);
  // Over [-500, 500] the value stays in (0, 1), best near 420.9687.
  publish({2, -500, 500});
  // a steps by 12.5 across the whole range and is paired with fixed b values, both bounds and the
  // near-optimal coordinate among them.
  for (double a = -500; a <= 500; a += 12.5)
    for (double b : {-500.0, -3.0, 0.0, 250.0, 420.9687, 500.0}) {
      const double v = Func::schwefel_fitness_x({a, b});
      EXPECT_GT(v, 0.0) << a << " " << b;
      EXPECT_LT(v, 1.0) << a << " " << b;
      EXPECT_LE(v, Func::schwefel_fitness_x({near_optimum, near_optimum}));
    }
}

TEST(TestFunctions, GeneticCatalogueDiffersOnlyInSchwefel) {
  publish({2, -20, 20});
  const Func::catalogue<Func::point_function> standard = Func::standard_catalogue();
  const Func::catalogue<Func::point_function> genetic = Func::genetic_catalogue();
  const point p = {1.5, -2.25};
  // Index 3 is Schwefel in both catalogues, schwefel_fitness_x in the genetic one and schwefel_x
  // in the standard one; every other index gives the same value at p.
  for (std::size_t k = 0; k < genetic.size(); ++k)
    if (k != 3) {
      EXPECT_EQ(genetic[k](p), standard[k](p)) << k;
    }
  EXPECT_EQ(genetic[3](p), Func::schwefel_fitness_x(p));
  EXPECT_NE(genetic[3](p), standard[3](p));
}

TEST(TestFunctions, NotANumberPropagates) {
  publish({2, -20, 20});
  // A NaN first coordinate reaches every result; in helice it enters through both r and the angle.
  for (Fn f : {Func::griewank_x, Func::ackley_x, Func::rastrigin_x, Func::schwefel_x,
               Func::schwefel_fitness_x, Func::micha_x, Func::helice_x})
    EXPECT_TRUE(std::isnan(f({NAN, 0.5})));
}

}  // namespace
