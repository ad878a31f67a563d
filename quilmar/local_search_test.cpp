// The loop of the search, step by step, with a scripted view and objective:
// what each step shows, reports, evaluates and keeps, and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quilmar/local_search.hpp"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// A fixed cycle of uniforms, all of whose pairs lie inside the unit disc,
// so that every new pair takes exactly two draws.
struct cycling_uniform {
  std::vector<double> values{0.5, 0.5, 0.7, 0.4, 0.2, 0.6, 0.45, 0.9, 0.3, 0.35};
  std::size_t next = 0;
  double operator()() {
    const double u = values[next];
    next = (next + 1) % values.size();
    return u;
  }
};

// Everything the search shows and evaluates, in order, as text.
struct recorder : Quilmar::search_view {
  std::vector<std::string> events;
  std::vector<point> reported, pictured_x, pictured_y, evaluated;
  std::vector<long> answers;  // handed out at the pictures, then 1
  std::size_t pictures = 0;
  long step = 0;  // set by the test before each step
  std::vector<long> picture_steps;

  void init() override { events.push_back("init"); }
  long picture(const point& x, const point& y) override {
    events.push_back("picture");
    pictured_x.push_back(x);
    pictured_y.push_back(y);
    picture_steps.push_back(step);
    return pictures < answers.size() ? answers[pictures++] : 1;
  }
  void report(const point& x, double) override {
    events.push_back("report");
    reported.push_back(x);
  }
  // The objective: records the point and gives its value by `value`.
  Quilmar::objective objective(std::function<double(const point&)> value) {
    return [this, value](const point& p) {
      events.push_back("eval");
      evaluated.push_back(p);
      return value(p);
    };
  }
};

Quilmar::search_settings settings_with(double dep, double ddep, double inct, long stepgen,
                                     bool disp) {
  Quilmar::search_settings s;
  s.dim = 2;
  s.box = {-20.0, 20.0, 40.0};
  s.dep = dep, s.ddep = ddep, s.inct = inct, s.stepgen = stepgen, s.disp_active = disp;
  return s;
}

const auto constant = [](const point&) { return 1.0; };

TEST(Search, EachStepShowsAndReportsTheCurrentPointBeforeItsCandidateIsJudged) {
  recorder view;
  // A constant objective with inct 0: every candidate is a tie and accepted.
  Quilmar::search quilmar(settings_with(5.0, 1.0, 0.0, 1, true), view.objective(constant),
                        cycling_uniform{}, view);
  quilmar.begin();
  EXPECT_EQ(view.events, (std::vector<std::string>{"eval", "init"}));
  EXPECT_EQ(view.evaluated[0], (point{0.0, 0.0}));  // u = 0.5 in [-20, 20]
  for (int k = 1; k <= 3; ++k) quilmar.step();
  const std::vector<std::string> step = {"picture", "report", "eval"};
  std::vector<std::string> expected = {"eval", "init"};
  for (int k = 0; k < 3; ++k) expected.insert(expected.end(), step.begin(), step.end());
  EXPECT_EQ(view.events, expected);
  // Step k shows and reports the point that step k - 1 accepted, and the
  // candidate it pictures is the one it evaluates.
  EXPECT_EQ(view.reported[0], view.evaluated[0]);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(view.pictured_x[k], view.reported[k]);
    EXPECT_EQ(view.pictured_y[k], view.evaluated[k + 1]);
    if (k > 0) {
      EXPECT_EQ(view.reported[k], view.evaluated[k]);
    }
  }
}

TEST(Search, TheStepLengthIsMultipliedByDdepBeforeEveryMove) {
  recorder view;
  Quilmar::search quilmar(settings_with(5.0, 0.5, 0.1, 100, false), view.objective(constant),
                        cycling_uniform{}, view);
  quilmar.begin();
  quilmar.step();
  // The start point is the origin; the first pair comes from (0.7, 0.4).
  const double a = 2.0 * 0.7 - 1.0, b = 2.0 * 0.4 - 1.0, s = b * b + a * a;
  const double w = std::sqrt((-2.0 * std::log(s)) / s);
  EXPECT_EQ(quilmar.step_length(), 2.5);
  EXPECT_EQ(view.evaluated[1], (point{b * w * 2.5, a * w * 2.5}));
  quilmar.step();
  EXPECT_EQ(quilmar.step_length(), 1.25);
  // No display: neither the window nor a picture.
  for (const std::string& e : view.events) EXPECT_NE(e, "picture");
  for (const std::string& e : view.events) EXPECT_NE(e, "init");
}

TEST(Search, ReportsComeEveryStepgenSteps) {
  for (long stepgen : {1L, 3L, 100L}) {
    recorder view;
    Quilmar::search quilmar(settings_with(1.0, 1.0, 0.1, stepgen, false), view.objective(constant),
                          cycling_uniform{}, view);
    quilmar.begin();
    for (int k = 1; k <= 300; ++k) quilmar.step();
    EXPECT_EQ(view.reported.size(), static_cast<std::size_t>(300 / stepgen)) << stepgen;
  }
}

TEST(Search, AnAnswerAboveOneGrantsTenTimesAsManySteps) {
  const struct {
    std::vector<long> answers;
    std::vector<long> picture_steps;
  } rows[] = {
      {{1, 1, 1}, {1, 2, 3, 4}},
      {{2}, {1, 21, 22}},
      {{10}, {1, 101, 102}},
      {{9, 3}, {1, 91, 121, 122}},
  };
  for (const auto& row : rows) {
    recorder view;
    view.answers = row.answers;
    Quilmar::search quilmar(settings_with(1.0, 1.0, 0.1, 100, true), view.objective(constant),
                          cycling_uniform{}, view);
    quilmar.begin();
    for (long k = 1; k <= row.picture_steps.back(); ++k) {
      view.step = k;
      quilmar.step();
    }
    EXPECT_EQ(view.picture_steps, row.picture_steps);
  }
}

TEST(Search, KeepsBetterCandidatesAndWorseOnesWithinExpOfMinusT) {
  // The value is the step's number as the objective sees it: each candidate
  // is better than the current point.
  {
    recorder view;
    double next = 0.0;
    Quilmar::search quilmar(settings_with(1.0, 1.0, 1e6, 1, false),
                          view.objective([&](const point&) { return next++; }),
                          cycling_uniform{}, view);
    quilmar.begin();
    for (int k = 0; k < 3; ++k) quilmar.step();
    EXPECT_EQ(quilmar.current_value(), 3.0);
  }
  // Each candidate is 0.5 worse: accepted while exp(-t) > 0.5, i.e. t below
  // ln 2; with inct 0.3, t is 0, 0.3, 0.6 at the tests of steps 1..3, then 0.9.
  {
    recorder view;
    double next = 0.0;
    Quilmar::search quilmar(settings_with(1.0, 1.0, 0.3, 1, false),
                          view.objective([&](const point&) { return next -= 0.5; }),
                          cycling_uniform{}, view);
    quilmar.begin();
    for (int k = 0; k < 5; ++k) quilmar.step();
    EXPECT_EQ(quilmar.current_value(), -2.0);  // steps 1..3 accepted
    EXPECT_NEAR(quilmar.exponent(), 1.5, 1e-12);
  }
  // A NaN candidate is never taken; a NaN current value is never replaced.
  for (bool nan_start : {false, true}) {
    recorder view;
    bool first = true;
    Quilmar::search quilmar(settings_with(1.0, 1.0, 0.0, 1, false),
                          view.objective([&](const point&) {
                            const bool start = first;
                            first = false;
                            return start == nan_start ? nan : 1.0;
                          }),
                          cycling_uniform{}, view);
    quilmar.begin();
    const point start = quilmar.current();
    for (int k = 0; k < 4; ++k) quilmar.step();
    EXPECT_EQ(quilmar.current(), start);
    EXPECT_EQ(std::isnan(quilmar.current_value()), nan_start);
  }
}

TEST(Search, AnyStepSettingsKeepTheArithmeticDefined) {
  // Infinite and NaN lengths and exponents give infinite or NaN coordinates,
  // which the wrap leaves and the window would not draw; nothing else.
  const double inf = std::numeric_limits<double>::infinity();
  for (double dep : {inf, nan, 1e308, 0.0, -5.0}) {
    for (double ddep : {inf, nan, 1e308, 0.0}) {
      for (double inct : {inf, -inf, nan}) {
        recorder view;
        Quilmar::search quilmar(settings_with(dep, ddep, inct, 1, false),
                              view.objective(constant), cycling_uniform{}, view);
        quilmar.begin();
        for (int k = 0; k < 4; ++k) quilmar.step();
        EXPECT_EQ(view.reported.size(), 4u);
      }
    }
  }
}

}  // namespace
