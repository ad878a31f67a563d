// The simplex method on objectives whose every step can be worked out by
// hand: tables of values at the exact points the method visits, a constant
// plateau, a parabola; the objective and the view are injected, so each test
// sees every evaluation and the simplex before every step.
#include "kormel/simplex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace Kormel {
namespace {

using Simplex::vertex;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Counts the evaluations of an objective.
struct counted {
  std::function<double(const point&)> f;
  long evaluations = 0;
  Simplex::objective objective() {
    return [this](const point& x) {
      ++evaluations;
      return f(x);
    };
  }
};

// An objective given by a table at the points a step visits, and -100 at
// every other point.
Simplex::objective table(std::map<point, double> values) {
  return [values](const point& x) {
    const auto found = values.find(x);
    return found == values.end() ? -100.0 : found->second;
  };
}

// Records the simplex before every step and the evaluations made until then.
struct recording_view : Simplex::simplex_view {
  explicit recording_view(const counted* f = nullptr) : f(f) {}
  const counted* f;
  int inits = 0;
  std::vector<std::vector<vertex>> steps;
  std::vector<long> evaluations;
  void init() override { ++inits; }
  void step(const std::vector<vertex>& s) override {
    steps.push_back(s);
    evaluations.push_back(f ? f->evaluations : 0);
  }
};

std::vector<point> points_of(const std::vector<vertex>& s) {
  std::vector<point> p;
  for (const vertex& v : s) p.push_back(v.p);
  return p;
}
std::vector<double> values_of(const std::vector<vertex>& s) {
  std::vector<double> v;
  for (const vertex& x : s) v.push_back(x.value);
  return v;
}

double parabola(const point& x) { return -((x[0] - 1.0) * (x[0] - 1.0) + (x[1] + 2.0) * (x[1] + 2.0)); }

// ---- the pieces --------------------------------------------------------------

TEST(SimplexPieces, FirstSimplexAddsAlphaToOneCoordinatePerRow) {
  EXPECT_EQ(Simplex::init({1.0, 2.0}, 0.5), (matrix{{1.0, 2.0}, {1.5, 2.0}, {1.0, 2.5}}));
  EXPECT_EQ(Simplex::init({3.0}, -1.0), (matrix{{3.0}, {2.0}}));
}

TEST(SimplexPieces, SortPutsTheBestFirstAndNotANumberLast) {
  EXPECT_EQ(Simplex::compare_values(nan, nan), 0);
  EXPECT_EQ(Simplex::compare_values(-0.0, 0.0), 0);
  EXPECT_LT(Simplex::compare_values(nan, -inf), 0);
  EXPECT_GT(Simplex::compare_values(-inf, nan), 0);
  EXPECT_LT(Simplex::compare_values(1.0, 2.0), 0);

  std::vector<vertex> s{{{0}, 1.0}, {{1}, nan}, {{2}, inf}, {{3}, -inf}, {{4}, nan}, {{5}, 3.0}};
  Simplex::sort_by_value(s);
  const std::vector<double> values = values_of(s);
  EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 4),
            (std::vector<double>{inf, 3.0, 1.0, -inf}));
  EXPECT_TRUE(std::isnan(values[4]) && std::isnan(values[5]));

  // Any comparator, reversed: a before b when cmp(b, a) < 0.
  std::vector<int> a{3, 1, 2};
  Simplex::array_sort([](int x, int y) { return x - y; }, a);
  EXPECT_EQ(a, (std::vector<int>{3, 2, 1}));
}

TEST(SimplexPieces, CentroidSumsInVertexOrderThenDivides) {
  // dim 3: vertices 0..2 count, the last does not. Coordinate 1 sums
  // ((0 + 1) + 1e16) + -1e16 = 0 (another order would give 1); coordinate 2
  // is 5 / 3, which a product with 1/3 misses by one unit.
  const std::vector<vertex> s{{{1.0, 5.0, 0.0}, 4.0},
                              {{1e16, 0.0, 0.0}, 3.0},
                              {{-1e16, 0.0, 0.0}, 2.0},
                              {{100.0, 100.0, 100.0}, 1.0}};
  const point c = Simplex::barycentre(s);
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], 5.0 / 3.0);
  EXPECT_NE(c[1], 5.0 * (1.0 / 3.0));
  EXPECT_EQ(c[2], 0.0);
  // With dim 1 the centroid is the best vertex.
  EXPECT_EQ(Simplex::barycentre({{{7.0}, 1.0}, {{9.0}, 0.0}}), point{7.0});
}

TEST(SimplexPieces, ShiftAndInsertDropTheLastVertex) {
  std::vector<vertex> s{{{0}, 3.0}, {{1}, 2.0}, {{2}, 1.0}};
  Simplex::shift({{9}, 5.0}, s);
  EXPECT_EQ(points_of(s), (std::vector<point>{{9}, {0}, {1}}));

  // After the vertices whose value equals the new one's.
  const struct {
    double value;
    std::vector<point> expected;
  } rows[] = {
      {4.0, {{9}, {0}, {1}}},   // best: first
      {3.0, {{0}, {9}, {1}}},   // equal to the best: after it
      {2.5, {{0}, {9}, {1}}},
      {2.0, {{0}, {1}, {9}}},   // equal to the second worst: after it
      {-1.0, {{0}, {1}, {9}}},  // replaces the worst
  };
  for (const auto& row : rows) {
    std::vector<vertex> t{{{0}, 3.0}, {{1}, 2.0}, {{2}, 1.0}};
    Simplex::insert({{9}, row.value}, t);
    EXPECT_EQ(points_of(t), row.expected) << row.value;
  }
}

TEST(SimplexPieces, DistanceIsSquaredAndNewPointsLieOnTheLine) {
  EXPECT_EQ(Simplex::distance({1.0, 2.0}, {4.0, 6.0}), 25.0);
  EXPECT_EQ(Simplex::distance({1.0}, {1.0}), 0.0);
  EXPECT_TRUE(std::isnan(Simplex::distance({nan, 0.0}, {0.0, 0.0})));
  // b + c (a - b): reflection, expansion, contraction of a = 0 through b = 1.
  EXPECT_EQ(Simplex::calcNew({0.0, 4.0}, {1.0, 2.0}, Simplex::reflection), (point{2.0, 0.0}));
  EXPECT_EQ(Simplex::calcNew({0.0, 4.0}, {1.0, 2.0}, Simplex::expansion), (point{3.0, -2.0}));
  EXPECT_EQ(Simplex::calcNew({0.0, 4.0}, {1.0, 2.0}, Simplex::contraction), (point{0.5, 3.0}));
}

// ---- the steps ----------------------------------------------------------------

// dim 2 from (0, 0) with alpha 1: A = (0, 0), B = (1, 0), C = (0, 1). With B
// best, C second worst and A worst, the centroid is (0.5, 0.5), the
// reflection (1, 1), the expansion (1.5, 1.5), the contraction (0.25, 0.25).
const point A{0.0, 0.0}, B{1.0, 0.0}, C{0.0, 1.0};
const point R{1.0, 1.0}, E{1.5, 1.5}, CT{0.25, 0.25};

struct step_case {
  const char* name;
  std::map<point, double> values;  // besides B 2, C 1 and A 0
  std::vector<point> after;        // the simplex after one step
  long evaluations;                // 3 for the first simplex, then the step's
};

// The simplex shown before the second step is the one the first step left.
TEST(SimplexStep, EachKindOfStepOnATable) {
  const point S1{0.5, 0.0}, S2{0.5, 0.5};  // C and A halfway toward B
  const step_case cases[] = {
      {"ExpansionKept", {{R, 3.0}, {E, 4.0}}, {E, B, C}, 5},
      {"ExpansionNotBetterKeepsReflection", {{R, 3.0}, {E, 3.0}}, {R, B, C}, 5},
      // Equal to the best is not better: the contraction is computed, the
      // reflection beats the second worst and goes after the best.
      {"ReflectionEqualToBestGoesOnToContraction", {{R, 2.0}, {CT, 0.5}}, {B, R, C}, 5},
      {"ContractionTestedFirst", {{R, 0.5}, {CT, 1.5}}, {B, CT, C}, 5},
      {"ReflectionBetterThanContraction", {{R, 1.5}, {CT, 1.2}}, {B, R, C}, 5},
      {"EqualValuesTheContractionWins", {{R, 1.5}, {CT, 1.5}}, {B, CT, C}, 5},
      {"ContractionEqualToSecondWorstIsNoImprovement",
       {{R, 1.0}, {CT, 1.0}, {S1, 1.7}, {S2, 1.5}}, {B, S1, S2}, 7},
      // Neither beats the second worst: shrink toward B, dim more
      // evaluations, then a full sort.
      {"ShrinkTowardTheBest", {{R, 0.5}, {CT, 0.0}, {S1, 1.5}, {S2, 1.7}}, {B, S2, S1}, 7},
      {"NotANumberIsNoImprovement", {{R, nan}, {CT, nan}, {S1, 0.0}, {S2, nan}}, {B, S1, S2}, 7},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<point, double> values = c.values;
    values.insert({{A, 0.0}, {B, 2.0}, {C, 1.0}});
    counted f{table(values)};
    recording_view view(&f);
    const Simplex::result r = Simplex::simplex({f.objective(), 3, 1.0, 0.0}, A, view);
    EXPECT_EQ(r.iterations, 3);
    ASSERT_EQ(view.steps.size(), 2u);
    EXPECT_EQ(points_of(view.steps[0]), (std::vector<point>{B, C, A}));
    EXPECT_EQ(view.evaluations[0], 3);
    EXPECT_EQ(points_of(view.steps[1]), c.after);
    EXPECT_EQ(view.evaluations[1], c.evaluations);
  }
}

// dim 1, f(x) = -(x - 3)^2 from 0 with alpha 1: the centroid is the best
// vertex and the second worst is the best one.
TEST(SimplexStep, OneDimensionByHand) {
  counted f{[](const point& x) { return -(x[0] - 3.0) * (x[0] - 3.0); }};
  recording_view view;
  const Simplex::result r = Simplex::simplex({f.objective(), 4, 1.0, 0.0}, {0.0}, view);
  ASSERT_EQ(view.steps.size(), 3u);
  // [1, 0]: reflection 2 (-1) beats -4, expansion 3 (0) beats it: [3, 1].
  EXPECT_EQ(points_of(view.steps[0]), (std::vector<point>{{1.0}, {0.0}}));
  EXPECT_EQ(points_of(view.steps[1]), (std::vector<point>{{3.0}, {1.0}}));
  // Reflection 5 (-4), contraction 2 (-1): neither beats the best (0), the
  // second worst: shrink 1 to 2.
  EXPECT_EQ(points_of(view.steps[2]), (std::vector<point>{{3.0}, {2.0}}));
  EXPECT_EQ(values_of(view.steps[2]), (std::vector<double>{0.0, -1.0}));
  EXPECT_EQ(r.iterations, 4);
  EXPECT_EQ(r.best.p, point{3.0});
  // 2 + 2 + 3, then reflection 4 (-1) and contraction 2.5 (-0.25) again lose
  // to the best: shrink, 3 more.
  EXPECT_EQ(f.evaluations, 2 + 2 + 3 + 3);
}

TEST(SimplexStep, NotANumberSortsLastInTheFirstSimplex) {
  recording_view view;
  Simplex::simplex({table({{A, 1.0}, {B, nan}, {C, 0.0}}), 2, 1.0, 0.0}, A, view);
  ASSERT_EQ(view.steps.size(), 1u);
  EXPECT_EQ(points_of(view.steps[0]), (std::vector<point>{A, C, B}));
}

// ---- the ends of the loop ---------------------------------------------------------

TEST(SimplexEnd, IterationLimitIsTestedFirstAndCountsSteps) {
  const struct {
    long iterations;
    double alpha, precision;
    std::int64_t expected;
  } rows[] = {
      {1, 0.5, -1.0, 1},      // no step, even with nothing to stop it
      {2, 0.5, -1.0, 2},
      {50, 0.5, -1.0, 50},    // negative precision: only the limit ends it
      {0, 0.0, 0.0, 1},       // alpha 0: every vertex is x0, distance 0
      {-7, 0.0, 0.0, 1},
      {10000, 0.01, 0.001, 1},  // already within precision: 1e-4 or 2e-4
      {10000, 0.0, 0.0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.iterations << " " << row.alpha << " " << row.precision);
    counted f{parabola};
    recording_view view;
    const Simplex::result r = Simplex::simplex(
        {f.objective(), row.iterations, row.alpha, row.precision}, {4.0, 4.0}, view);
    EXPECT_EQ(r.iterations, row.expected);
    EXPECT_EQ(static_cast<std::int64_t>(view.steps.size()), row.expected - 1);
    EXPECT_EQ(view.inits, 1);
    EXPECT_GE(f.evaluations, 3 + 2 * (row.expected - 1));
    if (row.expected == 1) {
      EXPECT_EQ(f.evaluations, 3);
    }
  }
}

TEST(SimplexEnd, WithoutLimitOnlyTheDistanceEndsTheRun) {
  for (long limit : {0L, -1L}) {
    recording_view view;
    const Simplex::result r = Simplex::simplex({parabola, limit, 0.5, 1e-12}, {4.0, 4.0}, view);
    EXPECT_GT(r.iterations, 10);
    EXPECT_EQ(static_cast<std::int64_t>(view.steps.size()), r.iterations - 1);
    EXPECT_NEAR(r.best.p[0], 1.0, 1e-5);
    EXPECT_NEAR(r.best.p[1], -2.0, 1e-5);
    // The last simplex shown was still wider than the precision.
    EXPECT_GT(Simplex::distance(view.steps.back().front().p, view.steps.back().back().p), 1e-12);
  }
}

// With no limit and a negative precision the run is endless by design: here
// the objective itself stops it, long after any distance could have.
TEST(SimplexEnd, NegativePrecisionWithoutLimitRunsOn) {
  struct enough {};
  long evaluations = 0;
  const auto f = [&evaluations](const point&) {
    if (++evaluations == 100000) throw enough{};
    return 0.0;
  };
  EXPECT_THROW(Simplex::simplex({f, 0, 0.0, -1.0}, {1.0, 1.0}, Simplex::no_view()), enough);
}

TEST(SimplexEnd, NotANumberDistanceEndsTheRun) {
  recording_view view;
  const Simplex::result r = Simplex::simplex({parabola, 100, 1.0, -1.0}, {nan, 0.0}, view);
  EXPECT_EQ(r.iterations, 1);
}

// On a plateau every step reflects, contracts, finds neither better than the
// second worst and shrinks toward the best: 2 + dim evaluations per step,
// every vertex halfway closer to the best one.
TEST(SimplexEnd, PlateauShrinksAtEveryStep) {
  for (std::size_t dim : {1u, 2u, 5u}) {
    SCOPED_TRACE(dim);
    counted f{[](const point&) { return 7.0; }};
    recording_view view;
    const long steps = 6;
    const Simplex::result r =
        Simplex::simplex({f.objective(), steps + 1, 1.0, -1.0}, point(dim, 0.0), view);
    EXPECT_EQ(r.iterations, steps + 1);
    EXPECT_EQ(f.evaluations, static_cast<long>(dim + 1) + steps * static_cast<long>(2 + dim));
    // Whichever equal vertex the sort puts first, the simplex halves: every
    // squared distance between two vertices quarters.
    const auto spread = [](const std::vector<vertex>& s) {
      double sum = 0.0;
      for (const vertex& a : s)
        for (const vertex& b : s) sum += Simplex::distance(a.p, b.p);
      return sum;
    };
    for (std::size_t k = 1; k < view.steps.size(); ++k)
      EXPECT_EQ(spread(view.steps[k]), spread(view.steps[k - 1]) / 4.0);
  }
}

TEST(SimplexEnd, CounterSaturatesInsteadOfOverflowing) {
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(Simplex::next_count(1), 2);
  EXPECT_EQ(Simplex::next_count(top - 1), top);
  EXPECT_EQ(Simplex::next_count(top), top);
}

}  // namespace
}  // namespace Kormel
