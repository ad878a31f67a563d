// The adapter's operations and reports, called directly: the wrap, the draws
// of each operation in their order, the geometry, and the report lines and
// pictures of the generations.
#include "vespra/local.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "objective/func.hpp"
#include "platform/random.hpp"
#include "vespra/func_vespra.hpp"
#include "vespra/start.hpp"

namespace {

using Vespra::L;
using genome = L::genome;

void set_box(long dim, double low, double high) {
  L::settings.dim = dim;
  L::settings.lowbound = low;
  L::settings.highbound = high;
  L::settings.bound_width = high - low;
}

class Adapter : public testing::Test {
 protected:
  void SetUp() override { set_box(2, -10.0, 30.0); }
  L::user_arg u;
};

TEST_F(Adapter, WrapIntoBoxMovesEachCoordinateOnce) {
  const struct { double in, out; } cases[] = {
      {30.0, 30.0},     // a bound stays
      {-10.0, -10.0},
      {30.5, -9.5},     // one width down
      {-10.25, 29.75},  // one width up
      {90.0, 50.0},     // 1.5 widths above: moved once, still outside
      {-70.0, -30.0},
      {7.0, 7.0},
  };
  for (const auto& c : cases) {
    const genome x = {c.in, 0.0};
    EXPECT_EQ(L::wrap_into_box(x), (genome{c.out, 0.0})) << c.in;
    EXPECT_EQ(x[0], c.in);
  }
  EXPECT_TRUE(std::isnan(L::wrap_into_box({NAN, 0.0})[0]));
}

TEST_F(Adapter, GenerateDrawsOneCoordinateAfterTheOther) {
  Random::init(7);
  const genome x = L::generate(u, 3);
  Random::init(7);
  const double first = Random::float_(40.0), second = Random::float_(40.0);
  EXPECT_EQ(x, (genome{first - 10.0, second - 10.0}));
  set_box(5, -1.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const genome y = L::generate(u, i);
    ASSERT_EQ(y.size(), 5u);
    for (double yi : y) {
      EXPECT_GE(yi, -1.0);
      EXPECT_LT(yi, 1.0);
    }
  }
}

TEST_F(Adapter, CrossBlendsWithOneCoefficientPerCouple) {
  const genome x1 = {1.0, 2.0}, x2 = {5.0, -6.0};
  Random::init(11);
  const auto [c1, c2] = L::cross(u, 4, x1, x2);
  const double next = Random::float_(1.0);
  Random::init(11);
  const double a = Random::float_(2.0) - 0.5;
  EXPECT_EQ(Random::float_(1.0), next);  // one draw per call
  EXPECT_EQ(c1, (genome{(1.0 - a) * 5.0 + 1.0 * a, (1.0 - a) * -6.0 + 2.0 * a}));
  EXPECT_EQ(c2, (genome{(1.0 - a) * 1.0 + 5.0 * a, (1.0 - a) * 2.0 + -6.0 * a}));
  EXPECT_EQ(x1, (genome{1.0, 2.0}));
  // Over many couples the coefficient spans [-0.5, 1.5): children stay on
  // the parents' line, at most half their distance beyond either.
  for (int i = 0; i < 500; ++i) {
    const auto [d1, d2] = L::cross(u, 1, x1, x2);
    const double t = (d1[0] - 5.0) / (1.0 - 5.0);  // d1 = x2 + t (x1 - x2)
    EXPECT_GE(t, -0.5);
    EXPECT_LT(t, 1.5);
    EXPECT_NEAR(d1[1], -6.0 + t * 8.0, 1e-12);
    EXPECT_NEAR(d1[0] + d2[0], 6.0, 1e-12);
  }
}

TEST_F(Adapter, CrossWrapsItsChildren) {
  // Parents at opposite ends: a child beyond one of them is folded back.
  const genome x1 = {-9.0, 0.0}, x2 = {29.0, 0.0};
  for (int i = 0; i < 500; ++i) {
    const auto [c1, c2] = L::cross(u, 1, x1, x2);
    for (double c : {c1[0], c2[0]}) {
      EXPECT_GE(c, -10.0);
      EXPECT_LE(c, 30.0);
    }
  }
}

TEST_F(Adapter, MutateDrawsScaleThenTwoNumbersPerCoordinate) {
  set_box(3, -10.0, 30.0);
  const genome x = {0.0, 25.0, -9.0};
  Random::init(5);
  const genome m = L::mutate(u, 2, x);
  const double next = Random::float_(1.0);
  Random::init(5);
  const double r = Random::float_(1.0);
  genome expected = x;
  for (double& e : expected) {
    const double u1 = Random::float_(40.0);
    Random::float_(1.0);
    e = e + (u1 - 20.0) * r;
  }
  EXPECT_EQ(Random::float_(1.0), next);  // 1 + 2 * dim draws
  EXPECT_EQ(m, L::wrap_into_box(expected));
  EXPECT_EQ(x, (genome{0.0, 25.0, -9.0}));
}

TEST_F(Adapter, MutantsStayInTheBoxAndAreCentred) {
  const genome x = {10.0, 10.0};
  double sum = 0.0;
  int moved = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const genome m = L::mutate(u, 1, x);
    for (double mi : m) {
      ASSERT_GE(mi, -10.0);
      ASSERT_LE(mi, 30.0);
      sum += mi - 10.0;  // from the centre no step leaves the box
      moved += mi != 10.0;
    }
  }
  EXPECT_GT(moved, 2 * n - 10);
  EXPECT_NEAR(sum / (2 * n), 0.0, 0.5);  // no drift: steps average 0
}

TEST_F(Adapter, DistanceAndBarycenter) {
  const genome x = {1.0, -2.0}, y = {4.0, 2.0};
  EXPECT_EQ(L::distance(u, x, x), 0.0);
  EXPECT_EQ(L::distance(u, x, y), std::sqrt(25.0 / 2.0));
  EXPECT_EQ(L::barycenter(u, x, 1, x, 1), x);
  EXPECT_EQ(L::barycenter(u, x, 3, y, 1), (genome{(4.0 + 3.0) / 4.0, (2.0 - 6.0) / 4.0}));
  // The weights are added as doubles: no overflow with huge clusters.
  const genome far = L::barycenter(u, x, 2147483647, y, 2147483647);
  EXPECT_DOUBLE_EQ(far[0], 2.5);
}

TEST_F(Adapter, InitSeedsWithTheConfiguredSeed) {
  L::config.seed = 42;
  L::init(u);
  const genome first = L::generate(u, 0);
  L::config.seed = 43;
  L::init(u);
  EXPECT_NE(L::generate(u, 0), first);
  L::config.seed = 42;
  L::init(u);
  EXPECT_EQ(L::generate(u, 0), first);
  L::settings.f = [](const point& p) { return p[0] * p[1]; };
  EXPECT_EQ(L::eval(u, 0, {3.0, -2.0}), -6.0);
}

// The start hands the adapter what the start-up published, field by field.
TEST(AdapterSettings, TakenFromThePublishedValues) {
  Func::dim = 3;
  Func::lowbound = -7.0;
  Func::highbound = 5.0;
  Func::bound_width = 12.0;
  Func::disp_active = true;
  Func::f_x = [](const point& p) { return p[0] - p[1]; };
  Vespra::stepgen = 9;
  const Vespra::adapter_settings s = Vespra::published_settings();
  EXPECT_EQ(s.dim, 3);
  EXPECT_EQ(s.lowbound, -7.0);
  EXPECT_EQ(s.highbound, 5.0);
  EXPECT_EQ(s.bound_width, 12.0);
  EXPECT_EQ(s.stepgen, 9);
  EXPECT_TRUE(s.disp_active);
  EXPECT_EQ(s.f({4.0, 1.5, 0.0}), 2.5);
  Func::disp_active = false;
  Vespra::stepgen = 100;
}

// ---- reports and pictures --------------------------------------------------

// The calls a generation makes on the display, with scripted answers.
struct picture_log {
  std::vector<std::string> calls;
  std::vector<long> answers;
};
picture_log* log_now = nullptr;

class Reports : public Adapter {
 protected:
  void SetUp() override {
    Adapter::SetUp();
    saved = L::picture;
    L::picture = {[] { log_now->calls.push_back("reset"); },
                  [](const point& x) {
                    log_now->calls.push_back("mark " + std::to_string(x[0]));
                  },
                  [] {
                    log_now->calls.push_back("wait");
                    const long a = log_now->answers.front();
                    log_now->answers.erase(log_now->answers.begin());
                    return a;
                  }};
    log_now = &log;
    L::display_countdown = 1;
    L::settings.stepgen = 3;
    L::settings.disp_active = false;
    for (int i = 0; i < 3; ++i)
      members.push_back(std::make_unique<L::individual>(
          L::individual{0.25 * i, 0.0, genome{1.0 * i, -1.5}}));
    for (auto& m : members) slots.push_back(m.get());
  }
  void TearDown() override {
    L::picture = saved;
    L::settings.disp_active = false;
  }
  L::population pop() const { return {slots.data(), static_cast<int>(slots.size())}; }

  // Runs the two reporting hooks of generations 1 .. last; returns stdout.
  std::string generations(long last) {
    testing::internal::CaptureStdout();
    const Ga::share_result sh{{2}, 5, 2, 0.5};
    for (long gen = 1; gen <= last; ++gen) {
      L::after_scale(u, gen, pop(), *members[2]);
      L::after_share(u, gen, pop(), sh);
    }
    return testing::internal::GetCapturedStdout();
  }

  Vespra::picture_ops saved{};
  picture_log log;
  std::vector<std::unique_ptr<L::individual>> members;
  std::vector<L::individual*> slots;
};

const std::string report_line =
    "v(0)=2.000000 v(1)=-1.500000 val= 0.500000\nnb of best/clusters=2/5\n";

TEST_F(Reports, EveryStepgenGenerationsWithoutTheDisplay) {
  EXPECT_EQ(generations(7), "Generation 3\n" + report_line + "Generation 6\n" + report_line);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(L::display_countdown, -6);  // counts down all the same
  L::settings.stepgen = 8;
  EXPECT_EQ(generations(7), "");
}

TEST_F(Reports, EveryGenerationWithTheDisplayAndPicturesWhenTheCountRunsOut) {
  L::settings.disp_active = true;
  L::settings.stepgen = 100;
  log.answers = {5, 10, 1};
  const std::string out = generations(16);
  std::string expected;
  for (int gen = 1; gen <= 16; ++gen) expected += "Generation " + std::to_string(gen) + "\n" + report_line;
  EXPECT_EQ(out, expected);
  // Pictures at generations 1, 6 (after '5') and 16 (after '0').
  const std::vector<std::string> picture = {"reset", "mark 0.000000", "mark 1.000000",
                                            "mark 2.000000", "wait"};
  std::vector<std::string> three;
  for (int k = 0; k < 3; ++k) three.insert(three.end(), picture.begin(), picture.end());
  EXPECT_EQ(log.calls, three);
  EXPECT_EQ(L::display_countdown, 1);  // the last answer: the next at generation 17
}

}  // namespace
