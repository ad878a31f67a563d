/*
 * Checks that each box form encloses its point form: for every catalogue entry, random boxes are
 * drawn inside a per-function range, the box form is evaluated once per box, and the point form at
 * corners, midpoint and random points of the box must fall inside that interval. The same check
 * runs on the rotated forms built with one rotation matrix per dimension, and two further tests
 * pin mult_mat_I's exact rows and helice_X's failure texts. publish sets the globals both forms
 * read, so it runs before each batch of checks.
 */
#include "objective/testfunctions_interval.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "objective/func.hpp"
#include "objective/rotate.hpp"
#include "objective/rotate_interval.hpp"
#include "objective/testfunctions.hpp"
#include "platform/failure.hpp"
#include "platform/random.hpp"

namespace {

using Interval::box;
using Interval::interval;

struct Pair {
  std::string name;
  Func::point_function f_x;
  Func::box_function f_X;
  double half_range;  // boxes are drawn inside [-half_range, half_range]^n
};

std::vector<Pair> catalogue() {
  return {
      {"griewank", Func::griewank_x, Func::griewank_X, 600},
      {"ackley", Func::ackley_x, Func::ackley_X, 30},
      {"rastrigin", Func::rastrigin_x, Func::rastrigin_X, 5.12},
      {"schwefel", Func::schwefel_x, Func::schwefel_X, 500},
      {"micha", Func::micha_x, Func::micha_X, 4},
      {"helice", Func::helice_x, Func::helice_X, 20},
  };
}

// Random boxes of widths from 0 to the whole range, and points inside them
// (corners and midpoint included): the point form's value must lie in the
// box form's interval, and that interval must be tight on a single point.
void expect_enclosure(const Pair& p, long n, std::mt19937_64& gen) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    // Every tenth trial is a single point of width 0; the others have width 2*half_range*10^-e
    // with e uniform in [0, 6), from the whole range down to about a millionth of it.
    const double width = trial % 10 == 0 ? 0.0 : 2 * p.half_range * std::pow(10.0, -6 * unit(gen));
    box b;
    for (long i = 0; i < n; ++i) {
      // The low end is drawn so the box stays in range: at u = 1, low = half_range - width and the
      // high end is half_range.
      const double low = -p.half_range + (2 * p.half_range - width) * unit(gen);
      b.push_back({low, low + width});
    }
    const interval y = p.f_X(b);
    for (int k = 0; k < 6; ++k) {
      point x;
      for (const interval& bi : b) {
        // k = 0, 1 and 2 take the low corner, the high corner and the midpoint in every
        // coordinate; the last three draw a fraction per coordinate.
        const double u = k == 0 ? 0.0 : k == 1 ? 1.0 : k == 2 ? 0.5 : unit(gen);
        // At u = 1 the high end is taken directly, since low + (high - low) can round to a value
        // off the box.
        x.push_back(u == 1.0 ? bi.high : bi.low + u * (bi.high - bi.low));
      }
      const double v = p.f_x(x);
      ASSERT_TRUE(y.low <= v && v <= y.high)
          << p.name << " n=" << n << " value " << v << " outside [" << y.low << ", " << y.high
          << "] at trial " << trial;
      // On a single point the enclosure is tight: only rounding widens it.
      if (width == 0.0) {
        ASSERT_LE(y.high - y.low, 1e-9 * (1.0 + std::fabs(v))) << p.name;
      }
    }
  }
}

void publish(long dim, double low, double high) {
  Func::dim = dim;
  Func::lowbound = low;
  Func::highbound = high;
  Func::bound_width = high - low;
  Func::pi = std::acos(-1.0);
}

TEST(TestFunctionsOnBoxes, EncloseThePointForms) {
  std::mt19937_64 gen(2024);
  for (long n : {2L, 3L, 5L}) {
    publish(n, -30, 20);
    for (const Pair& p : catalogue()) expect_enclosure(p, n, gen);
  }
}

TEST(TestFunctionsOnBoxes, RotatedFormsEncloseTheRotatedPointForms) {
  std::mt19937_64 gen(7);
  for (long n : {2L, 4L}) {
    publish(n, -20, 20);
    Random::reset();
    const matrix m = Rotate::matrot(n);
    for (Pair p : catalogue()) {
      p.f_x = Rotate::rotated_F(m, p.f_x);
      p.f_X = Rotate::rotated_I(m, p.f_X);
      expect_enclosure(p, n, gen);
    }
  }
}

TEST(TestFunctionsOnBoxes, MultMatI) {
  const matrix identity{{1, 0}, {0, 1}};
  const box b{{-1, 2}, {3, 4}};
  const box same = Rotate::mult_mat_I(identity, b);
  ASSERT_EQ(same.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(same[i].low, b[i].low);
    EXPECT_EQ(same[i].high, b[i].high);
  }
  // Each row's exact range: x - y over [-1, 2] x [3, 4] is [-5, -1].
  const box diff = Rotate::mult_mat_I({{1, -1}}, b);
  ASSERT_EQ(diff.size(), 1u);
  EXPECT_EQ(diff[0].low, -5.0);
  EXPECT_EQ(diff[0].high, -1.0);
  try {
    // A row of three entries against a box of two intervals fails with the same text as a short
    // helice input.
    Rotate::mult_mat_I({{1, 2, 3}}, b);
    ADD_FAILURE() << "short box accepted";
  } catch (const Invalid_argument& e) {
    EXPECT_EQ(e.text(), "index out of bounds");
  }
}

TEST(TestFunctionsOnBoxes, HeliceFailures) {
  publish(2, -20, 20);
  struct Case {
    box b;
    std::string text;
  };
  const Case cases[] = {
      {{{0, 0}, {0, 0}, {1, 2}}, "atan2"},
      {{{1, 2}}, "index out of bounds"},
      {{}, "index out of bounds"},
  };
  for (const Case& c : cases) {
    try {
      Func::helice_X(c.b);
      ADD_FAILURE() << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(e.text(), c.text);
    }
  }
}

}  // namespace
