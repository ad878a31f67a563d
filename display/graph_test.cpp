// The display's pure parts: the colour ramp, the colour scale, the pixel of a
// coordinate, the order and the sets of boxes, and the failures without a
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "display/graph.hpp"
#include "display/graph_boxes.hpp"
#include "objective/func.hpp"
#include "platform/failure.hpp"

namespace {

using Graphics::rgb;
// NaN and infinity rows probe the clamps and the NaN order.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Index 300 lies in segment 300 / 256 = 1 with s = 44, giving red 44; indices 1 and 2 give blue
// 128 + 0 and 128 + 1 by integer halving.
TEST(GraphRamp, RunsFromDarkBlueToWhiteThroughSevenSegments) {
  const struct {
    int index;
    Graphics::color expected;
  } rows[] = {
      {0, rgb(0, 0, 128)},       {1, rgb(0, 0, 128)},       {2, rgb(0, 0, 129)},
      {255, rgb(0, 0, 255)},     {256, rgb(0, 0, 255)},     {300, rgb(44, 0, 255)},
      {511, rgb(255, 0, 255)},   {767, rgb(255, 0, 0)},     {768, rgb(255, 0, 0)},
      {1023, rgb(255, 255, 0)},  {1279, rgb(0, 255, 0)},    {1300, rgb(0, 255, 20)},
      {1535, rgb(0, 255, 255)},  {1536, rgb(0, 255, 255)},  {1791, rgb(255, 255, 255)},
  };
  const Graph::palette& p = Graph::ramp();
  for (const auto& row : rows) {
    EXPECT_EQ(rgb(p.red[row.index], p.green[row.index], p.blue[row.index]), row.expected)
        << "index " << row.index;
  }
}

TEST(GraphFindColor, MapsTheScaleOntoTheRampAndClampsTheEnds) {
  const auto colour_at = [](int i) {
    const Graph::palette& p = Graph::ramp();
    return rgb(p.red[i], p.green[i], p.blue[i]);
  };
  // With fmin 0 and fmax 1792 the scaled value equals v: 300.9 truncates to 300, 1792 clamps to
  // 1791, and -0.5 is below 0 and gives 0. On [-1, 1], 0 has ratio 0.5, index 896. Both [3, 3] and
  // [inf, -inf] make the ratio NaN, so index 0.
  const struct {
    double fmin, fmax, v;
    int index;
  } rows[] = {
      {0, 1792, 0, 0},         {0, 1792, 300.9, 300},   {0, 1792, 1791.5, 1791},
      {0, 1792, 1792, 1791},   {0, 1792, 1e300, 1791},  {0, 1792, inf, 1791},
      {0, 1792, -0.5, 0},      {0, 1792, -1e300, 0},    {0, 1792, nan, 0},
      {-1, 1, 0, 896},         {3, 3, 3, 0},            {inf, -inf, 1, 0},
  };
  for (const auto& row : rows) {
    // The globals are set directly; show_map would overwrite them from samples.
    Graph::fmin = row.fmin, Graph::fmax = row.fmax;
    EXPECT_EQ(Graph::find_color(row.v), colour_at(row.index))
        << "v " << row.v << " on [" << row.fmin << ", " << row.fmax << "]";
  }
}

TEST(GraphToPixel, ScalesTheBoundsOntoTheWindowAndKeepsStrayValuesOffIt) {
  Func::lowbound = -20, Func::highbound = 20, Func::bound_width = 40;
  const struct {
    double v;
    int pixel;
  } exact[] = {{-20, 0}, {0, 250}, {19.99, 499}, {20, 500}, {-20.01, 0}, {-21, -12}};
  for (const auto& row : exact) EXPECT_EQ(Graph::to_pixel(row.v), row.pixel) << row.v;
  // Both ends clamp to 16 past the window: -16 and 516.
  for (double below : {-1e300, -inf, nan}) EXPECT_LT(Graph::to_pixel(below), -10) << below;
  for (double above : {1e300, inf}) EXPECT_GT(Graph::to_pixel(above), 510) << above;
}

TEST(GraphCompare, OrdersBoxesByTheirBoundsInTurn) {
  using Interval::box;
  const struct {
    box a, b;
    int sign;
  } rows[] = {
      {{{0, 1}, {0, 1}}, {{0, 1}, {0, 1}}, 0},
      {{{0, 1}, {0, 1}}, {{0, 1}, {0, 2}}, -1},
      {{{0, 9}, {0, 1}}, {{1, 1}, {0, 1}}, -1},   // low(0) before high(0)
      {{{0, 1}, {5, 5}}, {{0, 2}, {0, 0}}, -1},   // high(0) before low(1)
      {{{nan, 1}, {0, 1}}, {{-inf, 1}, {0, 1}}, -1},
      {{{nan, 1}, {0, 1}}, {{nan, 1}, {0, 1}}, 0},
      {{{-0.0, 1}, {0, 1}}, {{0.0, 1}, {0, 1}}, 0},
      {{{0, 1}}, {{0, 1}, {0, 1}}, -1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Graph::compare(row.a, row.b), row.sign);
    // The reversed call must give the opposite sign, so the order is checked both ways.
    EXPECT_EQ(Graph::compare(row.b, row.a), -row.sign);
  }
}

TEST(GraphBoxSets, KeepOneElementPerBoundsAndTheLatestMidpoint) {
  // odd has a NaN lower bound; as compare equates NaN with itself, its second add_box replaces the
  // midpoint rather than adding a box, leaving two.
  const Interval::box b{{1, 2}, {3, 4}}, same{{1, 2}, {3, 4}}, odd{{nan, 2}, {3, 4}};
  Graph::add_box(b, {1.5, 3.5});
  Graph::add_box(same, {1.25, 3.5});
  Graph::add_box(odd, {0, 0});
  Graph::add_box(odd, {0, 1});
  EXPECT_EQ(Graph::queued_boxes().count(b), 1u);
  EXPECT_EQ(Graph::queued_boxes().size(), 2u);
  EXPECT_EQ(Graph::box_midpoints().at(b), (point{1.25, 3.5}));
  EXPECT_EQ(Graph::box_midpoints().at(odd), (point{0, 1}));

  Graph::rem_box(b);
  EXPECT_EQ(Graph::queued_boxes().count(b), 0u);
  EXPECT_EQ(Graph::box_midpoints().count(b), 1u) << "a removed box keeps its midpoint";

  Graph::add_black(b);
  Graph::add_black(same);
  EXPECT_EQ(Graph::black_boxes().size(), 1u);
  Graph::rem_black(same);
  EXPECT_TRUE(Graph::black_boxes().empty());
}

TEST(GraphWithoutWindow, DrawingAndWaitingFail) {
  // Each operation below must end in the opened-screen check, and that needs no window.
  ASSERT_FALSE(Graphics::is_open());
  const std::function<void()> operations[] = {
      [] { Graph::reset(); },
      [] { Graph::wait(); },
      [] { Graph::display({0, 0}); },
      [] { Graph::mark({0, 0}, 3); },
      [] { Graphics::plot(0, 0); },
      [] { Graphics::fill_rect(0, 0, 1, 1); },
  };
  for (const auto& operation : operations) {
    try {
      operation();
      ADD_FAILURE() << "no failure";
    } catch (const Graphic_failure& e) {
      EXPECT_EQ(e.describe(), "Graphic_failure(\"graphic screen not opened\")");
    }
  }
}

TEST(GraphicsOpenGraph, RejectsAMalformedGeometryBeforeConnecting) {
  // parse_geometry throws before any connection: no second number, a zero or negative size, a
  // leading 'x' or an unconsumed trailing 'x'.
  for (const char* geometry : {"", "500", " 0x500", " 500x500x", "x500", " 500x-5"}) {
    EXPECT_THROW(Graphics::open_graph(geometry), Graphic_failure) << geometry;
  }
}

}  // namespace
