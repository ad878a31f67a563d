// The next-population builder: band sizes from the extended-precision
// products, the three bands, the survivors' draw with the protection of
// `kept`, and which records share a raw fitness.
#include "ga/ga_crossmut.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "platform/failure.hpp"
#include "platform/random.hpp"

namespace {

using lazy = Ga::lazy_fitness<std::function<double()>>;
using rec = Ga::individual<double, lazy>;
using store = Ga_optimize::population_store<rec>;

TEST(GaCrossmut, BandSizesTruncateTheExtendedProduct) {
  struct Case {
    long n;
    double pcross, pmut;
    long ncouples, nmut;
  };
  const Case cases[] = {
      {100, 0.6, 0.1, 29, 10},  // 100 * 0.6 is 59.99999999999999778: 59, 29 couples
      {100, 0.7, 0.0, 34, 0},   // 69
      {100, 0.0, 0.3, 0, 29},
      {50, 0.6, 0.0, 14, 0},    // 29
      {100, 0.1, 0.1, 5, 10},
      {2, 1.0, 0.0, 1, 0},
      {1, 1.0, 0.0, 0, 0},
      {0, 0.5, 0.5, 0, 0},
      {7, 0.0, 1.0, 0, 7},
  };
  for (const Case& c : cases) {
    const Ga_crossmut::bands b = Ga_crossmut::band_sizes(c.n, c.pcross, c.pmut);
    EXPECT_EQ(b.ncouples, c.ncouples) << c.n << " " << c.pcross;
    EXPECT_EQ(b.nmut, c.nmut) << c.n << " " << c.pmut;
  }
  // In double arithmetic the first product would round to 60.
  volatile double share = 0.6;
  EXPECT_EQ(static_cast<long>(100.0 * share), 60);
}

// The builder over a pool of records with genomes 0 .. n - 1 and raw fitness
// equal to the genome, counting evaluations.
struct bench {
  int n;
  std::vector<std::unique_ptr<rec>> pool_records;
  std::vector<rec*> pool;
  store pop;
  std::vector<std::pair<long, double>> evals;  // (generation, genome) of each eval

  explicit bench(int size) : n(size), pop(size) {
    for (int i = 0; i < n; ++i) {
      const double g = i;
      pool_records.push_back(std::make_unique<rec>(rec{lazy([g] { return g; }), 0.0, g}));
      pool.push_back(pool_records.back().get());
    }
  }

  void run(double pcross, double pmut, std::vector<int> kept, bool evolutive = false) {
    Ga::ga_config cfg;
    cfg.pcross = pcross;
    cfg.pmut = pmut;
    cfg.evolutive = evolutive;
    auto eval = [this](long gen, double x) {
      evals.emplace_back(gen, x);
      return lazy([x] { return x; });
    };
    auto cross = [](long, double x1, double x2) { return std::pair(1000.0 + x1, 2000.0 + x2); };
    auto mutate = [](long, double x) { return 3000.0 + x; };
    Ga_crossmut::crossmut(7, eval, cross, mutate, std::span<rec* const>(pool), pop,
                          std::span<const int>(kept), cfg);
  }
  double genome(int slot) const { return pop.view()[slot].data; }
};

TEST(GaCrossmut, ThreeBands) {
  Random::init(1);
  bench b(100);
  b.run(0.6, 0.1, {});
  for (int i = 0; i < 58; ++i) {
    EXPECT_GE(b.genome(i), i % 2 == 0 ? 1000.0 : 2000.0) << i;
    EXPECT_LT(b.genome(i), i % 2 == 0 ? 1100.0 : 2100.0) << i;
  }
  for (int i = 58; i < 68; ++i) EXPECT_GE(b.genome(i), 3000.0) << i;
  std::set<double> survivors;
  for (int i = 68; i < 100; ++i) {
    EXPECT_LT(b.genome(i), 100.0) << i;
    survivors.insert(b.genome(i));
  }
  EXPECT_EQ(survivors.size(), 32u);  // drawn without replacement
  EXPECT_EQ(b.evals.size(), 68u);    // children and mutants only
  for (const auto& [gen, x] : b.evals) EXPECT_EQ(gen, 7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(b.pop.view()[i].scaled_fitness, 0.0);
}

// The draws in their order: a then b for a couple (b skips a), the mutant's
// pool position, then the survivors' partial shuffle.
TEST(GaCrossmut, DrawsComeInTheWrittenOrder) {
  Random::init(21);
  const long a = Random::int_(10);
  long bb = Random::int_(9);
  if (bb == a) bb = 9;
  const long p = Random::int_(10);
  Random::init(21);
  bench b(10);
  b.run(0.2, 0.1, {});  // one couple, one mutant
  EXPECT_EQ(b.genome(0), 1000.0 + a);
  EXPECT_EQ(b.genome(1), 2000.0 + bb);
  EXPECT_EQ(b.genome(2), 3000.0 + p);

  for (long seed = 0; seed < 50; ++seed) {
    Random::init(seed);
    const auto [x, y] = Ga_crossmut::random_couple(2);
    EXPECT_NE(x, y);
  }
}

TEST(GaCrossmut, WithoutChildrenOrMutantsTheWholePoolSurvives) {
  Random::init(2);
  bench b(10);
  b.run(0.0, 0.0, {4, 7});
  std::vector<double> got;
  for (int i = 0; i < 10; ++i) got.push_back(b.genome(i));
  EXPECT_EQ(got[8], 4.0);  // kept last, in its order
  EXPECT_EQ(got[9], 7.0);
  std::sort(got.begin(), got.end());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], i);
  EXPECT_TRUE(b.evals.empty());
}

TEST(GaCrossmut, KeptLongerThanTheSurvivorBandAndNoSurvivorBand) {
  Random::init(3);
  bench b(10);
  b.run(0.7, 0.1, {9, 3, 5});  // 10 * 0.7 truncates to 6: 3 couples, 1 mutant, r = 3
  EXPECT_EQ(b.genome(7), 9.0);
  EXPECT_EQ(b.genome(8), 3.0);
  EXPECT_EQ(b.genome(9), 5.0);
  bench two(10);
  two.run(0.8, 0.1, {9, 3, 5});  // 4 couples, 1 mutant: r = 1 < 3 kept
  EXPECT_EQ(two.genome(9), 9.0);
  bench none(10);
  none.run(0.8, 0.2, {9, 3});  // 4 couples, 2 mutants: r = 0
  for (int i = 0; i < 10; ++i) EXPECT_GE(none.genome(i), 1000.0);
}

TEST(GaCrossmut, SurvivorsShareTheRawFitnessUnlessEvolutive) {
  Random::init(4);
  bench b(6);
  b.run(0.0, 0.0, {});
  for (int i = 0; i < 6; ++i) {
    const rec& survivor = b.pop.view()[i];
    EXPECT_TRUE(survivor.raw.shares_cell_with(b.pool[static_cast<int>(survivor.data)]->raw));
  }
  EXPECT_TRUE(b.evals.empty());

  Random::init(4);
  bench e(6);
  e.run(0.0, 0.0, {2}, true);
  ASSERT_EQ(e.evals.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(e.evals[i], (std::pair<long, double>{7, e.genome(i)}));  // list order
    EXPECT_FALSE(e.pop.view()[i].raw.shares_cell_with(e.pool[static_cast<int>(e.genome(i))]->raw));
  }
}

TEST(GaCrossmut, ProtectMovesKeptToTheEnd) {
  std::vector<int> arr = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Ga_crossmut::protect(arr, std::vector<int>{5, 9});
  EXPECT_EQ(arr[8], 9);
  EXPECT_EQ(arr[9], 5);
  std::vector<int> swapped = {0, 1, 2, 3};
  // 3 goes to the end first, then 0 to position 2, wherever 3's swap left it.
  Ga_crossmut::protect(swapped, std::vector<int>{3, 0});
  EXPECT_EQ(swapped, (std::vector<int>{2, 1, 0, 3}));

  Random::init(9);
  const std::vector<int> s = Ga_crossmut::choose_elts(std::vector<int>{5, 9}, 4, 10);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[2], 5);
  EXPECT_EQ(s[3], 9);
  EXPECT_NE(s[0], s[1]);
  for (int k : {s[0], s[1]}) EXPECT_TRUE(k != 5 && k != 9);
  EXPECT_EQ(Ga_crossmut::getnfirst(std::vector<int>{4, 2, 8}, 2), (std::vector<int>{4, 2}));
  EXPECT_EQ(Ga_crossmut::getnfirst(std::vector<int>{4}, 2), (std::vector<int>{4}));
}

// The partial Fisher-Yates shuffle, replayed draw by draw.
TEST(GaCrossmut, ChooseMFromNListsTheLastDrawFirst) {
  Random::init(17);
  std::vector<int> arr = {10, 11, 12, 13, 14};
  std::vector<int> expected_arr = arr;
  std::vector<int> drawn;
  int n_prime = 5;
  for (int j = 0; j < 3; ++j) {
    const int q = static_cast<int>(Random::int_(n_prime));
    drawn.insert(drawn.begin(), expected_arr[q]);
    std::swap(expected_arr[q], expected_arr[n_prime - 1]);
    --n_prime;
  }
  drawn.push_back(99);
  Random::init(17);
  EXPECT_EQ(Ga_crossmut::choose_m_from_n({99}, arr, 5, 3), drawn);
  EXPECT_EQ(arr, expected_arr);
}

}  // namespace
