// Clustering and sharing on genomes that are plain numbers: the radius and
// its two cells, joins and merges with their list order, the protected
// cluster bests, and the check of the raw fitness.
#include "ga/ga_share.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ga/ga_test_support.hpp"

namespace {

using ga_testing::record;
using ga_testing::small_population;

double distance(double x, double y) { return std::fabs(x - y); }
double mean(double x1, int k1, double x2, int k2) { return (x1 * k1 + x2 * k2) / (k1 + k2); }

Ga::ga_config config(double sharing, double complex_sharing, bool elitist = true) {
  Ga::ga_config c;
  c.sharing = sharing;
  c.complex_sharing = complex_sharing;
  c.elitist = elitist;
  return c;
}

Ga::share_result share(const small_population& pop, const Ga::ga_config& cfg) {
  return Ga_share::share(distance, mean, cfg, pop.slots());
}

class GaShare : public testing::Test {
 protected:
  void SetUp() override { Ga_share::reset_radius(); }
  void TearDown() override { Ga_share::reset_radius(); }
};

TEST_F(GaShare, SharingOffFindsTheFirstBestAndChangesNothing) {
  small_population pop({1.0, 3.0, 2.0, 3.0});
  pop.set_scaled({0.1, 0.2, 0.3, 0.4});
  Ga_share::radius_reference = 7.0;
  const Ga::share_result sh = share(pop, config(0.0, 0.0));
  EXPECT_EQ(sh.bests, (std::vector<int>{1}));
  EXPECT_EQ(sh.nb_clusters, 0);
  EXPECT_EQ(sh.nb_bests, 0);
  EXPECT_EQ(sh.dmean, 0.0);
  EXPECT_EQ(pop.scaled(), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
  EXPECT_EQ(Ga_share::radius_reference, 7.0);
  EXPECT_EQ(Ga_share::radius_divisor, 1.0);
  EXPECT_TRUE(share(pop, config(0.0, 0.0, false)).bests.empty());
}

TEST_F(GaShare, NegativeRawFitnessFailsWhateverTheSharing) {
  for (double sharing : {0.0, 0.5}) {
    small_population pop({1.0, 2.0, 0.5, -1.0, -2.0});
    try {
      share(pop, config(sharing, 0.0));
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), "The use of sharing requires a positive evaluation function!");
    }
  }
}

TEST_F(GaShare, OneIndividualFirstAdaptiveCall) {
  small_population pop({2.0});
  pop.set_scaled({1.0});
  const Ga::share_result sh = share(pop, config(0.5, 0.0));
  EXPECT_EQ(sh.bests, (std::vector<int>{0}));
  EXPECT_EQ(sh.nb_clusters, 1);
  EXPECT_EQ(sh.nb_bests, 1);
  EXPECT_EQ(Ga_share::radius_divisor, 1.05);  // ratio 1 > 0.85
  EXPECT_EQ(Ga_share::radius_reference, 0.0);
  EXPECT_EQ(sh.dmean, 0.0);
  EXPECT_EQ(pop.scaled()[0], 1.0);
}

// Genomes 0, 0.1, 10, 10.1 with a fixed radius 1: two clusters of two, the
// later one at the head; each scaled fitness halved; only the cluster whose
// best exceeds half the best raw fitness is protected.
TEST_F(GaShare, FixedRadiusClustersSharesAndProtects) {
  small_population pop({1.0, 1.1, 11.0, 11.1}, {0.0, 0.1, 10.0, 10.1});
  pop.set_scaled({0.2, 0.4, 0.6, 1.0});
  const Ga::share_result sh = share(pop, config(0.5, 1.0));
  EXPECT_EQ(sh.bests, (std::vector<int>{3}));
  EXPECT_EQ(sh.nb_clusters, 2);
  EXPECT_EQ(sh.nb_bests, 1);
  EXPECT_EQ(sh.dmean, 1.0);
  EXPECT_EQ(pop.scaled(), (std::vector<double>{0.1, 0.2, 0.3, 0.5}));
  EXPECT_EQ(Ga_share::radius_reference, 1.0);
  EXPECT_EQ(Ga_share::radius_divisor, 1.0);

  // Both clusters qualify: bests in the reverse of the list [c(10), c(0)].
  small_population two({1.0, 2.0, 3.0, 4.0}, {0.0, 0.5, 10.0, 10.5});
  const Ga::share_result both = share(two, config(0.1, 1.0));
  EXPECT_EQ(both.bests, (std::vector<int>{1, 3}));
  EXPECT_EQ(both.nb_bests, 2);
  EXPECT_TRUE(share(two, config(0.1, 1.0, false)).bests.empty());
}

TEST_F(GaShare, NegativeFixedRadiusGivesOneClusterPerIndividual) {
  small_population pop({1.0, 2.0, 3.0}, {0.0, 0.0, 5.0});
  pop.set_scaled({0.0, 0.5, 1.0});
  const Ga::share_result sh = share(pop, config(0.5, -1.0));
  EXPECT_EQ(sh.nb_clusters, 3);
  EXPECT_EQ(pop.scaled(), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(sh.dmean, -1.0);
}

// A member exactly dmax away joins; centers exactly dmax / 3 apart stay
// apart, closer ones merge.
TEST_F(GaShare, RadiusBoundariesAreInclusiveForJoinsAndExclusiveForMerges) {
  small_population pop({1, 1, 1}, {0.0, 10.0, 13.0});
  Ga_share::clustering<record> joined(pop.slots());
  joined.do_clusters(distance, mean, 3.0);
  EXPECT_EQ(joined.nb_clusters(), 2);
  EXPECT_EQ(joined.cluster_of(2), joined.cluster_of(1));
  EXPECT_EQ(joined.center_of_cluster(joined.cluster_of(2)), 11.5);

  // With a barycenter that moves the center to x1 - 3, the grown cluster's
  // center lands at 1 (= dmax / 3 from the other) or 0.9 (merged).
  auto jump = [](double x1, int, double, int) { return x1 - 3.0; };
  small_population apart({1, 1, 1}, {0.0, 4.0, 5.0});
  Ga_share::clustering<record> a(apart.slots());
  a.do_clusters(distance, jump, 3.0);
  EXPECT_EQ(a.nb_clusters(), 2);
  small_population close({1, 1, 1}, {0.0, 3.9, 4.9});
  Ga_share::clustering<record> c(close.slots());
  c.do_clusters(distance, jump, 3.0);
  EXPECT_EQ(c.nb_clusters(), 1);
  // c(3.9) absorbed c(0): center barycenter(0, 1, 0.9, 2) = -3, size 3.
  EXPECT_EQ(c.center_of_cluster(c.cluster_of(0)), -3.0);
  EXPECT_EQ(c.size_of(0), 3);
  EXPECT_EQ(c.cluster_of(0), c.cluster_of(1));
}

// Founded A, B, C sit in the list as [C, B, A]; a join to A gives
// [A, B, C]; then a join to B gives [B, C, A].
TEST_F(GaShare, JoinReordersTheClusterList) {
  small_population pop({1, 1, 1, 1, 1}, {0.0, 10.0, 20.0, 0.1, 10.1});
  Ga_share::clustering<record> cl(pop.slots());
  cl.do_clusters(distance, mean, 1.0);
  const int A = cl.cluster_of(0), B = cl.cluster_of(1), C = cl.cluster_of(2);
  EXPECT_EQ(cl.list(), (std::vector<int>{B, C, A}));
  small_population first4({1, 1, 1, 1}, {0.0, 10.0, 20.0, 0.1});
  Ga_share::clustering<record> cl4(first4.slots());
  cl4.do_clusters(distance, mean, 1.0);
  EXPECT_EQ(cl4.list(), (std::vector<int>{A, B, C}));
}

// Among equal distances the cluster earlier in the list wins.
TEST_F(GaShare, NearestTieGoesToTheEarlierCluster) {
  small_population pop({1, 1, 1}, {0.0, 4.0, 2.0});
  Ga_share::clustering<record> cl(pop.slots());
  cl.do_clusters(distance, mean, 3.0);
  EXPECT_EQ(cl.cluster_of(2), cl.cluster_of(1));  // c(4) heads the list
}

// Scripted centers show the walk: founders A(0), B(10), C(20), D(30) give
// [D, C, B, A]; 30.5 joins D, whose center becomes 10.1. The walk passes C,
// merges B (D's center becomes 25), then restarts over the passed C and the
// rest: C and A are passed, so the list is [D, A, C]. A second scripted run
// cascades: each merge brings D near the next cluster.
TEST_F(GaShare, MergeWalkRestartsOverThePassedClusters) {
  auto scripted = [](std::vector<double> centers) {
    return [centers, k = std::size_t{0}](double, int, double, int) mutable {
      return centers.at(k++);
    };
  };
  small_population pop({1, 1, 1, 1, 1}, {0.0, 10.0, 20.0, 30.0, 30.5});
  Ga_share::clustering<record> cl(pop.slots());
  auto once = scripted({10.1, 25.0});
  cl.do_clusters(distance, once, 1.0);
  const int A = cl.cluster_of(0), C = cl.cluster_of(2), D = cl.cluster_of(3);
  EXPECT_EQ(cl.list(), (std::vector<int>{D, A, C}));
  EXPECT_EQ(cl.cluster_of(1), D);  // B's member now belongs to D
  EXPECT_EQ(cl.size_of(1), 3);
  EXPECT_EQ(cl.center_of_cluster(D), 25.0);

  Ga_share::clustering<record> cascade(pop.slots());
  auto chain = scripted({20.1, 10.1, 0.1, 5.0});
  cascade.do_clusters(distance, chain, 1.0);
  EXPECT_EQ(cascade.nb_clusters(), 1);
  EXPECT_EQ(cascade.size_of(0), 5);
  EXPECT_EQ(cascade.center_of_cluster(cascade.cluster_of(4)), 5.0);
}

TEST_F(GaShare, AdaptiveRadiusFollowsTheShareOfQualifyingClusters) {
  struct Case {
    int qualifying;  // of 20 clusters
    double divisor_before;
    double divisor_after;
  };
  const Case cases[] = {
      {17, 1.0, 1.0},          // ratio exactly 0.85: no change
      {18, 1.0, 1.05},         // 0.9 > 0.85
      {18, 100.0, 100.0},      // not below 100
      {10, 1.0, 1.0},          // 0.5 < 0.75 but the divisor must exceed 1
      {10, 2.0, 0.95 * 2.0},   // shrinks
      {15, 2.0, 2.0},          // ratio exactly 0.75: no change
  };
  for (const Case& c : cases) {
    std::vector<double> raw, genomes;
    for (int i = 0; i < 20; ++i) {
      raw.push_back(i < c.qualifying ? 10.0 : 1.0);
      genomes.push_back(100.0 * i);
    }
    small_population pop(raw, genomes);
    Ga_share::radius_reference = 1.0;
    Ga_share::radius_divisor = c.divisor_before;
    const Ga::share_result sh = share(pop, config(0.5, 0.0));
    EXPECT_EQ(sh.nb_clusters, 20);
    EXPECT_EQ(sh.nb_bests, c.qualifying);
    EXPECT_EQ(Ga_share::radius_divisor, c.divisor_after) << c.qualifying;
    // Mean distance over all pairs: 100 * (sum over i, j of |i - j|) / 400.
    EXPECT_DOUBLE_EQ(Ga_share::radius_reference, 100.0 * 2660.0 / 400.0);
    EXPECT_EQ(sh.dmean, Ga_share::radius_reference);
  }
}

TEST_F(GaShare, MeanDistanceCountsEveryIndividualAgainstEveryCenter) {
  // Fixed radius 1 on 0, 0.5, 10: centers 0.25 and 10 (list [c(10), c(0.25)]).
  small_population pop({1, 1, 1}, {0.0, 0.5, 10.0});
  Ga_share::clustering<record> cl(pop.slots());
  cl.do_clusters(distance, mean, 1.0);
  const double expected = ((10.0 + 0.25) + (9.5 + 0.25) + (0.0 + 9.75)) / 3.0 / 2.0;
  EXPECT_DOUBLE_EQ(cl.compute_dmean(distance), expected);
}

TEST_F(GaShare, EmptyPopulationGivesTheEmptyResult) {
  small_population pop({});
  Ga_share::radius_reference = 3.0;
  const Ga::share_result sh = share(pop, config(0.5, 0.0));
  EXPECT_TRUE(sh.bests.empty());
  EXPECT_EQ(sh.nb_clusters, 0);
  EXPECT_EQ(Ga_share::radius_reference, 3.0);
}

}  // namespace
