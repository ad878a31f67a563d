// Stochastic-remainder selection: integer parts, the sweep of the sorted
// draws, the protection of the cluster bests, the pool and `kept`.
#include "ga/ga_reproduce.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ga/ga_scale.hpp"
#include "ga/ga_test_support.hpp"
#include "platform/random.hpp"

namespace {

using ga_testing::record;
using ga_testing::small_population;

// Population indices of the pool's slots.
std::vector<int> pool_indices(const small_population& pop,
                              const Ga_reproduce::selection<record>& s) {
  std::vector<int> out;
  for (const record* r : s.pool) out.push_back(pop.index_of(*r));
  return out;
}

// True when the generator has made exactly `draws` draws since init(seed).
bool made_draws(long seed, int draws) {
  const double next = Random::float_(1.0);
  Random::init(seed);
  for (int i = 0; i < draws; ++i) Random::float_(1.0);
  return Random::float_(1.0) == next;
}

TEST(GaReproduce, PoolsWorkedOutByHand) {
  struct Case {
    std::vector<double> scaled;
    std::vector<double> raw;
    std::vector<int> protected_list;
    std::vector<int> pool;  // population index of each slot
    std::vector<int> kept;
  };
  const Case cases[] = {
      {{1.0}, {1.0}, {}, {0}, {}},
      {{1.0}, {1.0}, {0}, {0}, {0}},
      {{3, 1, 0, 0}, {1, 1, 1, 1}, {}, {0, 0, 0, 1}, {}},
      {{1, 1, 1}, {1, 1, 1}, {}, {0, 1, 2}, {}},
      // Index 2 takes one copy from index 0, the largest count.
      {{4, 0, 0, 0}, {4, 0, 0, 0}, {2}, {0, 0, 0, 2}, {3}},
      // Equal raw fitness: kept by increasing position; a repeated index
      // gives one position.
      {{1, 3, 0, 1, 0}, {2, 5, 1, 5, 0}, {3, 1, 3}, {0, 1, 1, 1, 3}, {1, 4}},
      {{1, 3, 0, 1, 0}, {2, 5, 1, 6, 0}, {1, 3}, {0, 1, 1, 1, 3}, {4, 1}},
      // Two protected without copies: each takes one from the first index
      // holding the largest count at its turn.
      {{2, 2, 0, 0}, {3, 3, 9, 8}, {2, 3}, {0, 1, 2, 3}, {2, 3}},
  };
  for (const Case& c : cases) {
    Random::init(5);
    small_population pop(c.raw);
    pop.set_scaled(c.scaled);
    const auto s = Ga_reproduce::reproduce(pop.slots(), std::span<const int>(c.protected_list));
    EXPECT_EQ(pool_indices(pop, s), c.pool);
    EXPECT_EQ(s.kept, c.kept);
    EXPECT_TRUE(made_draws(5, 0)) << "integer parts fill the pool: no draw";
  }
}

TEST(GaReproduce, FreeSlotsGoByOneDrawEach) {
  // 49 equal values: 49 * (1/49) rounds just below 1, every integer part is
  // 0 and the 49 slots are all drawn.
  const std::vector<double> equal(49, 0.5);
  const Ga_reproduce::remainders r =
      Ga_reproduce::compute_remainders(Ga_reproduce::norm_fitness(equal), 49);
  EXPECT_EQ(r.sum, 0);
  Random::init(11);
  const std::vector<int> counts = Ga_reproduce::selection_counts(equal, {});
  int total = 0;
  for (int k : counts) total += k;
  EXPECT_EQ(total, 49);
  EXPECT_TRUE(made_draws(11, 49));

  // 1, 1, 2 (n 3): expected counts 0.75, 0.75, 1.5; one integer copy and
  // two drawn slots.
  Random::init(12);
  const std::vector<int> c = Ga_reproduce::selection_counts(std::vector<double>{1, 1, 2}, {});
  EXPECT_EQ(c[0] + c[1] + c[2], 3);
  EXPECT_GE(c[2], 1);
  EXPECT_TRUE(made_draws(12, 2));
}

TEST(GaReproduce, SweepCountsEachSortedDraw) {
  const std::vector<double> cum = {0.25, 0.5, 0.999999};
  struct Case {
    std::vector<double> draws;
    std::vector<int> added;
  };
  const Case cases[] = {
      {{0.25}, {1, 0, 0}},                  // equal to cum[0]: index 0
      {{0.0, 0.2500001, 0.5}, {1, 2, 0}},
      {{0.9999995}, {0, 0, 1}},             // above the last value: last index
      {{0.1, 0.1, 0.7, 0.9999999}, {2, 0, 2}},
  };
  for (const Case& c : cases) {
    std::vector<int> counts(3, 0);
    Ga_reproduce::sweep(counts, cum, c.draws);
    EXPECT_EQ(counts, c.added);
  }
}

TEST(GaReproduce, RemaindersAndCumulativeValues) {
  EXPECT_EQ(Ga_reproduce::remainder(2.75), (std::pair<int, double>{2, 0.75}));
  EXPECT_EQ(Ga_reproduce::remainder(0.0).first, 0);
  const Ga_reproduce::remainders r =
      Ga_reproduce::compute_remainders(std::vector<double>{0.125, 0.375, 0.5}, 4);
  EXPECT_EQ(r.counts, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(r.rems, (std::vector<double>{0.5, 0.5, 0.0}));
  EXPECT_EQ(r.sum, 3);
  EXPECT_EQ(Ga_reproduce::cumul_remainders(r.rems, 1), (std::vector<double>{0.5, 1.0, 1.0}));
}

TEST(GaReproduce, DonorIsTheFirstLargestEligibleCount) {
  const std::vector<char> prot = {1, 0, 1, 0};
  EXPECT_EQ(Ga_reproduce::get_largest(std::vector<int>{3, 3, 0, 1}, prot), 0);
  EXPECT_EQ(Ga_reproduce::get_largest(std::vector<int>{1, 2, 0, 2}, prot), 1);
  // A protected index with one copy cannot give it; an unprotected one can.
  EXPECT_EQ(Ga_reproduce::get_largest(std::vector<int>{1, 0, 1, 0}, prot), 1);
  EXPECT_THROW(Ga_reproduce::get_largest(std::vector<int>{1, 1}, std::vector<char>{1, 1}),
               Ga_reproduce::Cant_Protect);
}

// A raw fitness of +infinity makes the best's scaled fitness inf / inf, not
// a number; its expected count is no number either. It gets no integer
// copy (instead of an undefined conversion) and the pool still has n slots.
TEST(GaReproduce, ExpectedCountThatIsNoNumberGivesNoCopy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Ga_reproduce::remainder(nan).first, 0);
  EXPECT_TRUE(std::isnan(Ga_reproduce::remainder(nan).second));
  EXPECT_EQ(Ga_reproduce::remainder(1e300).first, 0);
  small_population pop(std::vector<double>(4, 1.0));
  pop.set_scaled({0.5, nan, 1.0, 0.0});
  Random::init(3);
  const std::vector<int> protect = {1};
  const auto s = Ga_reproduce::reproduce(pop.slots(), std::span<const int>(protect));
  EXPECT_EQ(s.pool.size(), 4u);
  EXPECT_EQ(s.kept.size(), 1u);
}

// Scaled fitness that is not a number takes no part in the roulette; an
// infinite one takes the whole pool with the other infinite ones; the
// others select among themselves as written.
TEST(GaReproduce, OnlyNumbersTakePartAndInfinitiesTakeThePool) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> scaled;
    std::vector<int> counts;
  };
  const Case cases[] = {
      // 3 and 1 of a sum of 4 over n = 4: integer parts fill the pool.
      {{3, nan, 1, 0}, {3, 0, 1, 0}},
      {{nan, 3, 1, 0}, {0, 3, 1, 0}},
      {{0, 1, 3, nan}, {0, 1, 3, 0}},
      {{-inf, 3, 1, 0}, {0, 3, 1, 0}},
      {{inf, 0.5, inf, nan}, {2, 0, 2, 0}},
      {{1, 1, inf}, {0, 0, 3}},
      {{nan, inf, -inf, 1}, {0, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    Random::init(5);
    EXPECT_EQ(Ga_reproduce::selection_counts(c.scaled, {}), c.counts);
    EXPECT_TRUE(made_draws(5, 0));
  }
  // The free slots go by draws over the others alone: no draw reaches an
  // excluded index, first or last (the sweep's catch for a draw above every
  // cumulative value goes to the last index that takes part).
  const std::vector<std::vector<double>> drawn = {
      {nan, 1, 1, 1}, {1, 1, 1, nan}, {nan, inf, nan, inf, 0.5}, {inf, inf, inf, nan}};
  for (const std::vector<double>& scaled : drawn) {
    for (long seed = 1; seed <= 40; ++seed) {
      Random::init(seed);
      const std::vector<int> counts = Ga_reproduce::selection_counts(scaled, {});
      int total = 0;
      for (std::size_t i = 0; i < scaled.size(); ++i) {
        total += counts[i];
        const bool takes_part = std::ranges::find(scaled, inf) == scaled.end()
                                    ? std::isfinite(scaled[i])
                                    : scaled[i] == inf;
        if (!takes_part) {
          EXPECT_EQ(counts[i], 0) << "index " << i << " seed " << seed;
        }
      }
      EXPECT_EQ(total, static_cast<int>(scaled.size()));
    }
  }
  // Protection still gives a copy to a protected individual without one.
  Random::init(5);
  const std::vector<int> protect = {1};
  EXPECT_EQ(Ga_reproduce::selection_counts(std::vector<double>{3, nan, 1, 0}, protect),
            (std::vector<int>{2, 1, 1, 0}));
}

TEST(GaReproduce, NothingSelectableFails) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<double>> cases = {
      {nan, nan}, {0.0, nan, 0.0}, {nan}, {-inf, nan}, {-inf}, {0.0, 0.0, 0.0}};
  for (const std::vector<double>& scaled : cases) {
    small_population pop(std::vector<double>(scaled.size(), 1.0));
    pop.set_scaled(scaled);
    const std::vector<int> protect = {0};
    try {
      Ga_reproduce::reproduce(pop.slots(), std::span<const int>(protect));
      ADD_FAILURE() << "no failure for " << testing::PrintToString(scaled);
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), "Ga_reproduce.reproduce: no selectable individual");
    }
  }
}

// Scaling then selection, as a generation runs them: one raw fitness that
// is not a number used to make every expected count one too, and every
// draw then stopped at index 0 (8 copies of individual 0).
TEST(GaReproduce, NotANumberRawFitnessIsLeftOutAfterScaling) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> raw = {1, 2, nan, 4, 5, 6, 3, 9};
  for (Ga::scaling_scheme scheme :
       {Ga::scaling_scheme::scaling_none, Ga::scaling_scheme::scaling_power_law,
        Ga::scaling_scheme::scaling_ranking}) {
    small_population pop(raw);
    Ga::ga_config cfg;
    cfg.scaling = scheme;
    cfg.nbgens = 10;
    Ga_scale::scale(1, pop.slots(), cfg);
    Random::init(7);
    const auto s = Ga_reproduce::reproduce(pop.slots(), std::span<const int>());
    std::vector<int> counts(raw.size(), 0);
    for (int i : pool_indices(pop, s)) ++counts[static_cast<std::size_t>(i)];
    const int scheme_number = static_cast<int>(scheme);
    EXPECT_EQ(counts[2], 0) << scheme_number;
    EXPECT_LT(counts[0], 8) << scheme_number;
    EXPECT_GE(counts[7], 2) << scheme_number;  // 9, the best: two expected copies at least
    EXPECT_EQ(*std::ranges::max_element(counts), counts[7]) << scheme_number;
  }
  // Under scaling none: scaled 0, 1/8, -, 3/8, 1/2, 5/8, 1/4, 1 of sum 23/8,
  // expected counts 64/23 times those: integer parts 0, 0, -, 1, 1, 1, 0, 2
  // and three drawn slots.
  small_population pop(raw);
  Ga_scale::scale(1, pop.slots(), Ga::ga_config{});
  Random::init(7);
  const std::vector<int> counts = Ga_reproduce::selection_counts(pop.scaled(), {});
  EXPECT_TRUE(made_draws(7, 3));
  for (std::size_t i : {3u, 4u, 5u}) EXPECT_GE(counts[i], 1);
  EXPECT_EQ(counts[2], 0);
}

// Without scaling, a raw fitness of +infinity normalises to inf / inf, not
// a number, and every other one to 0: there is nothing left to select, and
// the step says so instead of copying individual 0.
TEST(GaReproduce, InfiniteRawFitnessLeavesNothingSelectable) {
  const double inf = std::numeric_limits<double>::infinity();
  small_population pop({1, inf, 3, 2});
  Ga_scale::scale(1, pop.slots(), Ga::ga_config{});
  EXPECT_THROW(Ga_reproduce::reproduce(pop.slots(), std::span<const int>()), Failure);
}

}  // namespace
