/*
 * Tests the interval branch and bound on objectives whose enclosures are exact, so that every cut,
 * bound and report can be traced by hand. identity and paraboloid build the settings. logging_view
 * turns the view's calls into one text, so a test can compare the whole sequence. search runs
 * branch_and_bound with standard output captured and the work counted, and its one-argument form
 * also checks that a search with the display off never calls the view.
 */
#include "talvix/b_and_b.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/failure.hpp"

namespace Talvix {
namespace {

using Interval::box;
using Interval::interval;

// f(x) = x on one variable, its own exact enclosure.
search_settings identity(box initial, double precisionx, bool disp_active = false) {
  // The enclosure of a box is its only side, which is exact for f(x) = x.
  return {[](const point& p) { return p[0]; }, [](const box& b) { return b[0]; },
          std::move(initial), precisionx, 0.001, disp_active};
}

// f(x) = -sum (x_i - c_i)^2, with its exact range on a box (dyadic data keep
// every operation exact).
search_settings paraboloid(box initial, point centre, double precisionx) {
  auto f = [centre](const point& p) {
    double s = 0.0;
    for (size_t i = 0; i < p.size(); ++i) s += (p[i] - centre[i]) * (p[i] - centre[i]);
    return -s;
  };
  auto f_box = [centre](const box& b) {
    // For each side, the farthest distance from the centre is at one of the bounds, and the
    // nearest is zero when the centre lies inside the side. For [-4, 4] with centre 1.3125, far is
    // 5.3125 and near is 0. Negating the sums swaps the ends of the range.
    double nearest = 0.0, farthest = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      double below = b[i].low - centre[i], above = b[i].high - centre[i];
      double far = std::max(std::fabs(below), std::fabs(above));
      double near =
          (below <= 0.0 && above >= 0.0) ? 0.0 : std::min(std::fabs(below), std::fabs(above));
      nearest += near * near;
      farthest += far * far;
    }
    return interval{-farthest, -nearest};
  };
  // precisionfx and disp_active keep their defaults, so these searches run with the display off.
  return {f, f_box, std::move(initial), precisionx};
}

// A view that logs the calls it gets and answers `answer` to each picture.
class logging_view : public B_and_b::search_view {
 public:
  explicit logging_view(long answer = 1) : answer_(answer) {}
  void init() override { log_ << "init "; }
  void add_box(const box& b, const point& mid) override {
    // Only the first coordinate of the midpoint is logged, which is enough for the one-variable
    // searches that use this view.
    log_ << "add" << text(b) << mid[0] << ' ';
  }
  void rem_box(const box& b) override { log_ << "rem" << text(b) << ' '; }
  void add_black(const box& b) override { log_ << "black" << text(b) << ' '; }
  long display(const point& best_mid) override {
    log_ << "show" << best_mid[0] << ' ';
    return answer_;
  }
  std::string log() const { return log_.str(); }

 private:
  static std::string text(const box& b) {
    std::ostringstream out;
    for (const interval& side : b) out << '[' << side.low << ',' << side.high << ']';
    return out.str();
  }
  long answer_;
  std::ostringstream log_;
};

struct outcome {
  B_and_b::record best;
  std::string output;
  B_and_b::search_counts counts;
};

outcome search(const search_settings& settings, B_and_b::search_view& view) {
  outcome o;
  // Capture starts before the search because improvements are printed while it runs.
  testing::internal::CaptureStdout();
  o.best = B_and_b::branch_and_bound(settings, view, &o.counts);
  o.output = testing::internal::GetCapturedStdout();
  return o;
}

outcome search(const search_settings& settings) {
  logging_view unused;
  outcome o = search(settings, unused);
  EXPECT_EQ(unused.log(), "") << "the display is used only when active";
  return o;
}

// The values of the improvement reports, read from their point lines.
std::vector<double> reported_values(const std::string& output) {
  std::vector<double> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    auto equals = line.find(" = ");
    // Box lines begin with '[' and each report ends in an empty line, so only the point lines are
    // read, taking the value after their " = ".
    if (!line.empty() && line[0] != '[' && equals != std::string::npos)
      values.push_back(std::stod(line.substr(equals + 3)));
  }
  return values;
}

TEST(CutX, HalvesTheFirstWidestSide) {
  const double nan = std::nan("");
  struct Case {
    box b;
    box lower;
    box upper;
  };
  // In the last case a NaN width is never taken as the widest, so the third side (width 2) is cut
  // at 1, and the NaN side is copied into both halves.
  const Case cases[] = {
      {{{0, 4}}, {{0, 2}}, {{2, 4}}},
      {{{0, 2}, {0, 2}}, {{0, 1}, {0, 2}}, {{1, 2}, {0, 2}}},
      {{{0, 1}, {-3, 3}, {0, 6}}, {{0, 1}, {-3, 0}, {0, 6}}, {{0, 1}, {0, 3}, {0, 6}}},
      {{{0, 1}, {nan, nan}, {0, 2}}, {{0, 1}, {nan, nan}, {0, 1}}, {{0, 1}, {nan, nan}, {1, 2}}},
  };
  // NaN compares unequal to itself, so two NaN bounds count as a match here.
  auto same = [](const box& a, const box& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](interval x, interval y) {
      return (x.low == y.low || (std::isnan(x.low) && std::isnan(y.low))) &&
             (x.high == y.high || (std::isnan(x.high) && std::isnan(y.high)));
    });
  };
  for (const Case& c : cases) {
    auto [lower, upper] = B_and_b::cut_X(c.b);
    EXPECT_TRUE(same(lower, c.lower) && same(upper, c.upper)) << Interval::sprintf_X("%g", c.b);
  }
  EXPECT_THROW(B_and_b::cut_X({}), Invalid_argument);
}

TEST(CanCut, OnlyWhenTheMiddleOfTheWidestSideFallsInside) {
  const double nan = std::nan("");
  const double big = 1e16;  // neighbouring doubles are 2 apart here
  struct Case {
    box b;
    bool expected;
  };
  // Between neighbouring doubles the rounded middle lands on a bound, and a NaN side fails both
  // comparisons. Only the widest side is checked, so [0, 4] makes its box cuttable and [0, 1] does
  // not.
  const Case cases[] = {
      {{{0, 1}}, true},
      {{{big, big + 2}}, false},  // neighbouring doubles
      {{{3, 3}}, false},
      {{{nan, nan}}, false},
      {{{0, 4}, {big, big + 2}}, true},  // the widest side counts
      {{{0, 1}, {big, big + 2}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(B_and_b::can_cut(c.b), c.expected) << Interval::sprintf_X("%.17g", c.b);
}

TEST(Middle, IsTheMeanOfTheBoundsEvenWhenTheirSumOverflows) {
  const double max = std::numeric_limits<double>::max(), inf = INFINITY;
  struct Case {
    interval side;
    double expected;
  };
  // In the third case the sum overflows, so each bound is halved first: 0x1p1022 + 0x1.8p1022 =
  // 0x1.4p1023. With an infinite bound, the infinite sum is halved as it stands.
  const Case cases[] = {
      {{1, 4}, 2.5},
      {{-20, inf}, inf},
      {{0x1p1023, 0x1.8p1023}, 0x1.4p1023},
      {{max, max}, max},
      {{-max, -max}, -max},
  };
  for (const Case& c : cases) EXPECT_EQ(B_and_b::middle(c.side), c.expected) << c.side.low;
  // -inf + inf is NaN, not infinite, so the overflow branch is skipped and NaN comes out.
  EXPECT_TRUE(std::isnan(B_and_b::middle({-inf, inf})));
}

TEST(Estimatormid, EvaluatesAtTheCentreOfEverySide) {
  auto sum = [](const point& p) { return p[0] + 10 * p[1]; };
  // The middles are 1 and 2, since a zero-width side keeps its value, so f is 1 + 10 * 2 = 21.
  B_and_b::midpoint_value m = B_and_b::estimatormid(sum, {{-1, 3}, {2, 2}});
  EXPECT_EQ(m.mid, (point{1, 2}));
  EXPECT_EQ(m.fmid, 21);
}

TEST(BranchAndBound, PrintsEachImprovementAndReturnsTheBest) {
  // The root's midpoint value 0.5 sets the bound without a report. Cutting the root drops [0,
  // 0.5], whose high is not above 0.5, and reports 0.75 for [0.5, 1]. Cutting that box drops [0.5,
  // 0.75] and reports 0.875. The box [0.75, 1], of width 0.25, is below 0.3: three extractions and
  // two bisections. "%f " followed by " = " gives the double space.
  outcome o = search(identity({{0, 1}}, 0.3));
  EXPECT_EQ(o.output,
            "[0.500000, 1.000000]  = [0.500000, 1.000000] \n0.750000  = 0.750000\n\n"
            "[0.750000, 1.000000]  = [0.750000, 1.000000] \n0.875000  = 0.875000\n\n");
  EXPECT_EQ(o.best.mid, point{0.875});
  EXPECT_EQ(o.counts.extractions, 3);
  EXPECT_EQ(o.counts.bisections, 2);

  testing::internal::CaptureStdout();
  B_and_b::print_final(o.best);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[0.750000, 1.000000]  = [0.750000, 1.000000] \n0.875000  = 0.875000\n");
}

TEST(BranchAndBound, FindsTheMaximumWithinThePrecision) {
  struct Case {
    box initial;
    point centre;
    double precisionx;
  };
  const Case cases[] = {
      {{{-4, 4}}, {1.3125}, 0.01},
      {{{-4, 4}, {-4, 4}}, {1.25, -2.75}, 0.05},
      {{{0, 8}, {-1, 1}, {-2, 6}}, {3.5, 0.25, -1.875}, 0.1},
  };
  for (const Case& c : cases) {
    outcome o = search(paraboloid(c.initial, c.centre, c.precisionx));
    for (size_t i = 0; i < c.centre.size(); ++i)
      EXPECT_NEAR(o.best.mid[i], c.centre[i], c.precisionx);
    EXPECT_LE(o.best.fx.low, o.best.fmid);
    EXPECT_GE(o.best.fx.high, o.best.fmid);
    std::vector<double> values = reported_values(o.output);
    ASSERT_FALSE(values.empty());
    // The rise is strict because test_inter reports only a midpoint value above the bound, and it
    // raises the bound to that value.
    EXPECT_TRUE(std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) ==
                values.end())
        << "improvements must rise strictly:\n"
        << o.output;
  }
}

TEST(BranchAndBound, KeepsTheRootWhenItIsAlreadyNarrowerThanThePrecision) {
  // The widest side, 0.1, is below precisionx 0.2, so the root is extracted once and never cut.
  // Nothing is printed, because only boxes made by a cut are reported.
  outcome o = search(paraboloid({{0, 0.1}, {0, 0.1}}, {5, 5}, 0.2));
  EXPECT_EQ(o.output, "");
  EXPECT_EQ(o.best.mid, (point{0.05, 0.05}));
  EXPECT_EQ(o.counts.extractions, 1);
  EXPECT_EQ(o.counts.bisections, 0);
}

TEST(BranchAndBound, StopsAtBoxesTooNarrowToCut) {
  // At 1e16 neighbouring doubles are 2 apart. The halving soon leaves a side spanning two
  // neighbours, whose width still exceeds precisionx, and can_cut ends the search there.
  outcome o = search(identity({{1e16, 1e16 + 8}}, 0.2));
  EXPECT_GE(o.best.fmid, 1e16 + 6);
  EXPECT_LE(o.counts.extractions, 4);
}

TEST(BranchAndBound, ShowsThePictureAfterAsManyExtractionsAsTheUserAsks) {
  struct Case {
    long answer;
    const char* log;
  };
  // The answer restarts the countdown of extractions. With 1, a picture follows every extraction,
  // the last one included. With 2, the countdown reaches zero after the second extraction only.
  // With 10, only the opening picture appears.
  const Case cases[] = {
      {1,
       "init add[0,1]0.5 show0.5 "
       "rem[0,1] black[0,0.5] add[0.5,1]0.75 show0.75 "
       "rem[0.5,1] black[0.5,0.75] add[0.75,1]0.875 show0.875 "
       "rem[0.75,1] black[0.75,1] show0.875 "},
      {2,
       "init add[0,1]0.5 show0.5 "
       "rem[0,1] black[0,0.5] add[0.5,1]0.75 "
       "rem[0.5,1] black[0.5,0.75] add[0.75,1]0.875 show0.875 "
       "rem[0.75,1] black[0.75,1] "},
      {10,
       "init add[0,1]0.5 show0.5 "
       "rem[0,1] black[0,0.5] add[0.5,1]0.75 "
       "rem[0.5,1] black[0.5,0.75] add[0.75,1]0.875 "
       "rem[0.75,1] black[0.75,1] "},
  };
  for (const Case& c : cases) {
    logging_view view(c.answer);
    search(identity({{0, 1}}, 0.3, true), view);
    EXPECT_EQ(view.log(), c.log) << "answer " << c.answer;
  }
}

TEST(BranchAndBound, TakesTheLaterOfTwoHalvesWithEqualMidpointValuesFirst) {
  // f(x) = |x - 1/2| with its exact range: both halves of [0, 1] have the
  // midpoint value 1/4, and neither is cut again.
  auto distance = [](double x) { return std::fabs(x - 0.5); };
  // The root's value 0 is the first bound, and [0, 1] is cut because 0.6 < 1. Both halves enclose
  // [0, 0.5], and both have the key -0.25. [0, 0.5] raises the bound to 0.25, and [0.5, 1] is
  // queued without a report. Each half, of width 0.5, is below 0.6 and ends black.
  const search_settings settings{
      [=](const point& p) { return distance(p[0]); },
      [=](const box& b) {
        double low = (b[0].low <= 0.5 && 0.5 <= b[0].high)
                         ? 0.0
                         : std::min(distance(b[0].low), distance(b[0].high));
        return interval{low, std::max(distance(b[0].low), distance(b[0].high))};
      },
      {{0, 1}}, 0.6, 0.001, true};
  logging_view view(10);
  search(settings, view);
  EXPECT_EQ(view.log(),
            "init add[0,1]0.5 show0.5 rem[0,1] add[0,0.5]0.25 add[0.5,1]0.75 "
            "rem[0.5,1] black[0.5,1] rem[0,0.5] black[0,0.5] ");
}

}  // namespace
}  // namespace Talvix
