// Stochastic-remainder selection: integer parts, the sweep of the sorted
// draws, the protection of the cluster bests, the pool and `kept`.
#include "ga/ga_reproduce.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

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
  for (const std::vector<double>& scaled :
       std::vector<std::vector<double>>{{0.0, nan, 0.0}, {nan, nan}, {0.5, nan, 1.0, 0.0}}) {
    small_population pop(std::vector<double>(scaled.size(), 1.0));
    pop.set_scaled(scaled);
    Random::init(3);
    const std::vector<int> protect = {1};
    const auto s = Ga_reproduce::reproduce(pop.slots(), std::span<const int>(protect));
    EXPECT_EQ(s.pool.size(), scaled.size());
    EXPECT_EQ(s.kept.size(), 1u);
  }
}

}  // namespace
