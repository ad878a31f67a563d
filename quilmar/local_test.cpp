// The pieces of the local search: the wrap into the box, the polar method
// with its cached deviate, and the acceptance of a worse candidate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "quilmar/local.hpp"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Hands out the given uniforms in order and counts them; running out is a
// fault of the test.
struct scripted_uniform {
  std::vector<double> values;
  std::size_t used = 0;
  double operator()() {
    if (used == values.size()) throw std::logic_error("no uniform left");
    return values[used++];
  }
};

// The pair the polar method makes of u1, u2 when it accepts them: returned
// b w, cached a w.
struct pair_of {
  double returned, cached;
};
pair_of polar(double u1, double u2) {
  const double a = 2.0 * u1 - 1.0, b = 2.0 * u2 - 1.0, s = b * b + a * a;
  const double w = std::sqrt((-2.0 * std::log(s)) / s);
  return {b * w, a * w};
}

TEST(WrapIntoBox, WrapsOnceByTheWidthWithStrictTests) {
  const Quilmar::box_bounds box{-20.0, 20.0, 40.0};
  point x{25.0, -25.0, 20.0, -20.0, 3.0, 75.0, -75.0, inf, -inf};
  Quilmar::wrap_into_box(x, box);
  EXPECT_EQ(x, (point{-15.0, 15.0, 20.0, -20.0, 3.0, 35.0, -35.0, inf, -inf}));
  point with_nan{nan};
  Quilmar::wrap_into_box(with_nan, box);
  EXPECT_TRUE(std::isnan(with_nan[0]));
}

TEST(Randgauss, PairsAlternateAcrossCallsWithTheSecondDeviateCached) {
  // Three calls, as for the three coordinates of the first step in dim 3,
  // then a fourth as the first of the next step: new pair, cached, new pair,
  // cached.
  scripted_uniform uniform{{0.7, 0.4, 0.2, 0.6}};
  Quilmar::gauss_pairs g;
  const pair_of first = polar(0.7, 0.4), second = polar(0.2, 0.6);
  EXPECT_EQ(Quilmar::randgauss(g, uniform), first.returned);
  EXPECT_EQ(uniform.used, 2u);
  EXPECT_EQ(Quilmar::randgauss(g, uniform), first.cached);
  EXPECT_EQ(uniform.used, 2u);  // the cached one draws nothing
  EXPECT_EQ(Quilmar::randgauss(g, uniform), second.returned);
  EXPECT_EQ(Quilmar::randgauss(g, uniform), second.cached);
  EXPECT_EQ(uniform.used, 4u);
}

TEST(Randgauss, DrawsAgainOutsideTheOpenUnitDisc) {
  // (u1, u2) = (0, 0.5) gives s = 1 exactly, (1e-9, 1e-9) gives s > 1, and
  // (0.5, 0.5) gives s = 0, whose deviates would be NaN: each is drawn again.
  const struct {
    std::vector<double> rejected;
  } rows[] = {{{0.0, 0.5}}, {{0.5, 0.0}}, {{1e-9, 1e-9}}, {{0.5, 0.5}},
              {{0.0, 0.5, 0.5, 0.5, 0.0, 0.0}}};
  for (const auto& row : rows) {
    scripted_uniform uniform{row.rejected};
    uniform.values.insert(uniform.values.end(), {0.3, 0.8});
    Quilmar::gauss_pairs g;
    const pair_of accepted = polar(0.3, 0.8);
    EXPECT_EQ(Quilmar::randgauss(g, uniform), accepted.returned);
    EXPECT_EQ(uniform.used, uniform.values.size());
    EXPECT_EQ(Quilmar::randgauss(g, uniform), accepted.cached);
  }
}

TEST(Randgauss, TheFirstCallAfterAFreshStateComputesAPair) {
  scripted_uniform uniform{{0.9, 0.3}};
  Quilmar::gauss_pairs g;
  EXPECT_FALSE(g.toggle);
  EXPECT_EQ(g.cached, 0.0);
  EXPECT_EQ(Quilmar::randgauss(g, uniform), polar(0.9, 0.3).returned);
  EXPECT_TRUE(g.toggle);
}

TEST(Randgauss, DeviatesHaveMeanZeroAndVarianceOne) {
  // A plain LCG stands for a uniform source: the deviates must look standard
  // normal whatever feeds them.
  unsigned long long state = 12345;
  auto uniform = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * 0x1p-53;
  };
  Quilmar::gauss_pairs g;
  const int n = 200000;
  double sum = 0.0, squares = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = Quilmar::randgauss(g, uniform);
    sum += z;
    squares += z * z;
  }
  EXPECT_NEAR(sum / n, 0.0, 0.01);
  EXPECT_NEAR(squares / n, 1.0, 0.02);
}

TEST(Accept, LossStrictlyBelowExpOfMinusT) {
  const struct {
    double fx, fy, t;
    bool accepted;
  } rows[] = {
      {1.0, 0.5, 0.0, true},         // loss 0.5 < 1
      {1.0, 0.0, 0.0, false},        // loss 1 is not < exp(0) = 1
      {1.0, 0.0 + 1e-12, 0.0, true},
      {0.0, 0.0, 700.0, true},       // a tie while exp(-t) > 0
      {0.0, 0.0, 746.0, false},      // exp(-746) underflows to 0: a tie no longer passes
      {0.0, 1e-300, 746.0, true},    // a strict gain still does
      {0.0, 5.0, 1e9, true},
      {3.0, 1.0, -1.0, true},        // exp(1) > 2
      {nan, 0.0, 0.0, false},
      {0.0, nan, 0.0, false},
      {0.0, 0.0, nan, false},
      {inf, inf, 0.0, false},        // inf - inf is NaN
      {0.0, 1.0, -inf, true},        // exp(inf) = inf
      {1.0, 0.0, -inf, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.fx << " " << row.fy << " " << row.t);
    EXPECT_EQ(Quilmar::accept(row.fx, row.fy, row.t), row.accepted);
  }
  EXPECT_EQ(std::exp(-746.0), 0.0);
}

}  // namespace
