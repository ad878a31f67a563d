// Fitness scaling: each scheme's values and best, the two normalisations,
// and the failure when no individual can be the best.
#include "ga/ga_scale.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ga/ga_test_support.hpp"

namespace {

using Ga::scaling_scheme;
using ga_testing::small_population;

Ga::ga_config config(scaling_scheme s, long nbgens = 10) {
  Ga::ga_config c;
  c.scaling = s;
  c.nbgens = nbgens;
  return c;
}

constexpr scaling_scheme all_schemes[] = {
    scaling_scheme::scaling_none, scaling_scheme::scaling_sigma_truncation,
    scaling_scheme::scaling_power_law, scaling_scheme::scaling_ranking};

TEST(GaScale, SchemeValuesAndBest) {
  struct Case {
    scaling_scheme scheme;
    std::vector<double> raw;
    std::vector<double> scaled;
    int best;
  };
  const Case cases[] = {
      {scaling_scheme::scaling_none, {1.0, 3.0}, {0.0, 1.0}, 1},
      {scaling_scheme::scaling_none, {2.0, 4.0, 3.0}, {0.0, 1.0, 0.5}, 1},
      // Equal maxima: the highest index is the best.
      {scaling_scheme::scaling_none, {5.0, 5.0, 5.0}, {1.0, 1.0, 1.0}, 2},
      {scaling_scheme::scaling_none, {1.0, 2.0, 2.0}, {0.0, 1.0, 1.0}, 2},
      {scaling_scheme::scaling_sigma_truncation, {5.0, 5.0, 5.0}, {1.0, 1.0, 1.0}, 2},
      {scaling_scheme::scaling_power_law, {5.0, 5.0, 5.0}, {1.0, 1.0, 1.0}, 2},
      {scaling_scheme::scaling_ranking, {5.0, 9.0, 7.0}, {0.0, 1.0, 0.5}, 1},
      {scaling_scheme::scaling_ranking, {1.0, 4.0, 9.0, 16.0}, {0.0, 1.0 / 3, 2.0 / 3, 1.0}, 3},
  };
  for (const Case& c : cases) {
    small_population pop(c.raw);
    const auto& best = Ga_scale::scale(1, pop.slots(), config(c.scheme));
    EXPECT_EQ(pop.index_of(best), c.best);
    const std::vector<double> got = pop.scaled();
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.scaled[i]) << i;
  }
}

TEST(GaScale, OneIndividualScalesToOneUnderEveryScheme) {
  for (scaling_scheme s : all_schemes) {
    small_population pop({0.25});
    EXPECT_EQ(&Ga_scale::scale(1, pop.slots(), config(s)), pop.slot_vector[0]);
    EXPECT_EQ(pop.scaled()[0], 1.0);
  }
}

// 0, 1, 2, 3 normalised to 0, 1/3, 2/3, 1: mean - 2 sigma is negative, so
// every value moves up alike and the final normalisation brings them back.
TEST(GaScale, SigmaTruncationShiftsAndRenormalises) {
  small_population pop({0.0, 1.0, 2.0, 3.0});
  Ga_scale::scale(1, pop.slots(), config(scaling_scheme::scaling_sigma_truncation));
  const std::vector<double> expected = {0.0, 1.0 / 3, 2.0 / 3, 1.0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pop.scaled()[i], expected[i], 1e-15);

  // 0, 0.5 and eight 1s: mean 0.85, variance 0.1025, cut c = 0.85 - 2
  // sqrt(0.1025) > 0, so 0 stays 0 (max(0, 0 - c) = 0) while the others move
  // down by c: 0.5 ends at (0.5 - c) / (1 - c).
  small_population cut({0.0, 0.5, 1, 1, 1, 1, 1, 1, 1, 1});
  Ga_scale::scale(1, cut.slots(), config(scaling_scheme::scaling_sigma_truncation));
  const double c = 0.85 - 2.0 * std::sqrt(0.1025);
  EXPECT_EQ(cut.scaled()[0], 0.0);
  EXPECT_NEAR(cut.scaled()[1], (0.5 - c) / (1.0 - c), 1e-12);
  EXPECT_EQ(cut.scaled()[9], 1.0);
}

TEST(GaScale, PowerLawExponentUsesTheWrittenConstant) {
  // nbgens 1, generation 1: a = 3.1415927 / 4, tan(a) slightly above 1.
  EXPECT_NEAR(Ga_scale::power_law_exponent(1, 1), 1.0000000023, 1e-10);
  EXPECT_GT(Ga_scale::power_law_exponent(1, 1), 1.0);
  EXPECT_NEAR(Ga_scale::power_law_exponent(1, 100), 0.6595, 1e-4);
  EXPECT_NEAR(Ga_scale::power_law_exponent(50, 100), 0.9984, 1e-4);
  EXPECT_NEAR(Ga_scale::power_law_exponent(100, 100), 1.5164, 1e-4);
  // Normalised 0, 0.5, 1 to the power k, normalised again.
  small_population pop({1.0, 2.0, 3.0});
  Ga_scale::scale(1, pop.slots(), config(scaling_scheme::scaling_power_law, 100));
  const double k = Ga_scale::power_law_exponent(1, 100);
  EXPECT_EQ(pop.scaled(), (std::vector<double>{0.0, std::pow(0.5, k), 1.0}));
}

TEST(GaScale, NoBestFailsNormalize) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const std::vector<double>& raw : std::vector<std::vector<double>>{
           {}, {-inf, -inf, -inf}, {nan, nan}}) {
    small_population pop(raw);
    try {
      Ga_scale::scale(1, pop.slots(), config(scaling_scheme::scaling_none));
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), "Ga_scale.normalize");
    }
  }
  // A value that is not a number is never the best, nor the minimum.
  small_population mixed({nan, 1.0, 2.0});
  EXPECT_EQ(mixed.index_of(Ga_scale::scale(1, mixed.slots(), config(scaling_scheme::scaling_none))), 2);
  EXPECT_TRUE(std::isnan(mixed.scaled()[0]));
  EXPECT_EQ(mixed.scaled()[1], 0.0);
}

// Scaling forces each deferred raw fitness once, in index order.
TEST(GaScale, ForcesDeferredRawFitnessInIndexOrder) {
  std::vector<int> order;
  auto lazy = [&order](int i, double v) {
    auto f = [&order, i, v] {
      order.push_back(i);
      return v;
    };
    return Ga::lazy_fitness<decltype(f)>(f);
  };
  using R = decltype(lazy(0, 0.0));
  using I = Ga::individual<double, R>;
  std::vector<I> records = {I{lazy(0, 3.0), 0.0, 0.0}, I{lazy(1, 1.0), 0.0, 1.0},
                            I{lazy(2, 2.0), 0.0, 2.0}};
  std::vector<I*> slots = {&records[0], &records[1], &records[2]};
  Ga_scale::scale(1, std::span<I* const>(slots), config(scaling_scheme::scaling_ranking));
  Ga_scale::scale(2, std::span<I* const>(slots), config(scaling_scheme::scaling_ranking));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace
