// The display on a private X server: the colour map, talvix's picture of the
// boxes, the answers of the wait, a window that is covered and uncovered,
// an unreachable server, and a server lost under a program with the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "display/graph.hpp"
#include "display/graph_boxes.hpp"
#include "display/testing/program_window.hpp"
#include "display/testing/virtual_screen.hpp"
#include "objective/func.hpp"
#include "platform/failure.hpp"

namespace {

using Graphics::rgb;
constexpr Graphics::color map_blue = rgb(0, 0, 128);  // colour index 0

void set_bounds(double low, double high) {
  Func::lowbound = low, Func::highbound = high, Func::bound_width = high - low;
}

class GraphWindow : public testing::Test {
 protected:
  void SetUp() override { setenv("DISPLAY", screen.name().c_str(), 1); }
  void TearDown() override { Graphics::close_graph(); }

  unsigned long window() const { return screen.wait_for_window(Graph::size, Graph::size); }

  testing_x::virtual_screen screen;
};

TEST_F(GraphWindow, ColourMapShowsEachGridSampleInItsColour) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    Func::point_function f;
    double fmin, fmax;
  } rows[] = {
      {"plane", [](const point& p) { return p[0] + 2 * p[1]; }, -60, 3 * 19.92},
      {"constant", [](const point&) { return 7.0; }, 7, 7},
      {"NaN on the left half", [=](const point& p) { return p[0] < 0 ? nan : p[0]; }, 0, 19.92},
  };
  set_bounds(-20, 20);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Func::f_x = row.f;
    Graph::show_map();
    Graphics::flush();
    EXPECT_DOUBLE_EQ(Graph::fmin, row.fmin);
    EXPECT_DOUBLE_EQ(Graph::fmax, row.fmax);
    const testing_x::picture shown = screen.read(window());
    ASSERT_EQ(shown.width, Graph::size);
    long wrong = 0;
    for (int i = 0; i < Graph::size; ++i) {
      for (int j = 0; j < Graph::size; ++j) {
        const double x = i * 40.0 / 500 - 20, y = j * 40.0 / 500 - 20;
        const double v = row.f({x, y});
        const Graphics::color expected = std::isnan(v) || row.fmin == row.fmax
                                             ? map_blue
                                             : Graph::find_color(v);
        wrong += shown.at(i, j) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(GraphWindow, TalvixPictureOutlinesQueuedBoxesBlackensDiscardedOnesAndMarksTheBest) {
  set_bounds(0, 100);  // a coordinate v has pixel 5 v
  Func::f_x = [](const point&) { return 1.0; };
  Graph::show_map();
  using Interval::box;
  const box a{{10, 30}, {10, 50}}, removed{{40, 60}, {10, 30}}, covered{{60, 80}, {60, 80}},
      at_corner{{0, 10}, {80, 90}}, at_high{{80, 90}, {10, 20}};
  Graph::add_box(a, {20, 30});
  Graph::add_box(a, {25, 30});  // the same bounds: only the midpoint moves
  Graph::add_box(removed, {50, 20});
  Graph::rem_box(removed);
  Graph::add_box(covered, {70, 70});
  Graph::add_black(covered);
  Graph::add_box(at_corner, {0, 100});    // midpoint pixel (0, 500): no disc
  Graph::add_box(at_high, {100, 15});     // midpoint pixel (500, 75): no disc
  Graph::add_box({{0, 4}, {0, 4}}, {0, 0});  // midpoint pixel (0, 0): a disc

  const unsigned long w = window();
  ASSERT_TRUE(screen.send(w, {"5"}));
  EXPECT_EQ(Graph::display({90, 90}), 5);
  Graphics::flush();
  const testing_x::picture shown = screen.read(w);
  const struct {
    int x, y;
    Graphics::color expected;
    const char* what;
  } rows[] = {
      {50, 100, Graphics::black, "left side of a queued box"},
      {150, 100, Graphics::black, "right side"},
      {100, 50, Graphics::black, "bottom side"},
      {100, 250, Graphics::black, "top side"},
      {75, 100, map_blue, "inside a queued box"},
      {125, 150, Graphics::white, "disc at the latest midpoint"},
      {100, 150, map_blue, "no disc at the replaced midpoint"},
      {200, 100, map_blue, "no outline of a removed box"},
      {350, 350, Graphics::black, "a discarded box covers its own disc"},
      {395, 395, Graphics::black, "inside a discarded box"},
      {2, 2, Graphics::white, "disc at a midpoint at lowbound"},
      {497, 75, map_blue, "no disc at a midpoint at highbound"},
      {2, 497, map_blue, "no disc at a midpoint at highbound"},
      {450, 450, Graphics::red, "best midpoint"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(shown.at(row.x, row.y), row.expected)
        << row.what << " at (" << row.x << ", " << row.y << ")";
  }

  Graph::reset();
  Graphics::flush();
  testing_x::picture clean = shown;
  std::fill(clean.pixels.begin(), clean.pixels.end(), map_blue);
  EXPECT_EQ(testing_x::differing_pixels(screen.read(w), clean), 0) << "reset erases every mark";
}

TEST_F(GraphWindow, PointMarksFallInsideTheWindowOnlyAndSetTheirColourOnlyThere) {
  set_bounds(0, 100);  // a coordinate v has pixel 5 v
  Func::f_x = [](const point&) { return 1.0; };
  Graph::show_map();  // leaves black as the colour
  Graph::mark({50, 50}, 3);
  Graph::mark({100, 40}, 7, Graphics::red);  // pixel (500, 200): nothing, colour kept
  Graph::mark({60, 100}, 7, Graphics::red);  // pixel (300, 500): likewise
  Graph::mark({0, 0}, 5);
  Graph::mark({20, 20}, 7, Graphics::red);
  Graph::mark({40, 20}, 3);  // in the colour that the last mark inside set
  Graphics::flush();
  const testing_x::picture shown = screen.read(window());
  const struct {
    int x, y;
    Graphics::color expected;
  } rows[] = {
      {250, 250, Graphics::black}, {495, 200, map_blue}, {300, 495, map_blue},
      {1, 1, Graphics::black},     {100, 100, Graphics::red}, {105, 100, Graphics::red},
      {109, 100, map_blue},        {200, 100, Graphics::red},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(shown.at(row.x, row.y), row.expected) << "(" << row.x << ", " << row.y << ")";
  }
}

TEST_F(GraphWindow, WaitAnswersTheStepCountOfEachKeyAndButton) {
  Graphics::open_graph(Graph::geometry);
  ASSERT_TRUE(screen.send(window(), {"7", "0", "x", "q", "click", "shift+1", "Q"}));
  for (long expected : {7, 10, 1, 1, 1, 1}) EXPECT_EQ(Graph::wait(), expected);
  EXPECT_THROW(Graph::wait(), Exit);
}

TEST_F(GraphWindow, UncoveredWindowShowsItsPictureAgain) {
  set_bounds(-20, 20);
  Func::f_x = [](const point& p) { return p[0] * p[1]; };
  Graph::show_map();
  Graph::mark({0, 0}, 7);  // a mark on the window only
  Graphics::flush();
  const unsigned long w = window();
  const testing_x::picture before = screen.read(w);
  screen.cover_and_uncover(100, 100, 300, 300);
  ASSERT_TRUE(screen.send(w, {"1"}));
  Graph::wait();  // repaints the uncovered part before it takes the key
  Graphics::flush();
  EXPECT_EQ(testing_x::differing_pixels(screen.read(w), before), 0);
}

TEST(GraphWithoutServer, OpeningFailsNamingTheDisplay) {
  const char* saved = std::getenv("DISPLAY");
  const std::string keep = saved ? saved : "";
  const struct {
    const char* display;
    const char* text;
  } rows[] = {
      {":4093", "cannot open display :4093"},
      {nullptr, "cannot open display: DISPLAY is not set"},
  };
  for (const auto& row : rows) {
    row.display ? setenv("DISPLAY", row.display, 1) : unsetenv("DISPLAY");
    try {
      Graphics::open_graph(Graph::geometry);
      ADD_FAILURE() << "opened " << (row.display ? row.display : "(unset)");
    } catch (const Graphic_failure& e) {
      EXPECT_EQ(e.text(), row.text);
    }
  }
  saved ? setenv("DISPLAY", keep.c_str(), 1) : unsetenv("DISPLAY");
}

// The connection breaks inside Xlib, where no exception may pass: the
// program still ends as an unhandled failure does in main, after what its
// standard output held.
TEST(GraphLosingServer, EndsTheRunWithTheGraphicFailureAfterStandardOutput) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } rows[] = {
      {{}, "waiting\n"},        // blocked in the wait for an answer
      {{"draw"}, "drawing\n"},  // sending drawing requests
      {{"pipe"}, "piping\n"},   // SIGPIPE from a write into the dead connection
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.out);
    const std::string directory = testing_x::temporary_directory();
    testing_x::virtual_screen server;
    // The server goes once the line is in the buffer: a mapped window alone
    // does not say that the program has left open_graph (it may not have,
    // under an emulator's pace).
    const pid_t pid = testing_x::start_program(WAITING_WINDOW_BINARY, row.args, directory, server.name());
    EXPECT_TRUE(testing_x::eventually(
        [&] { return std::filesystem::exists(std::filesystem::path(directory) / "ready"); }));
    server.stop();
    std::ofstream(std::filesystem::path(directory) / "stopped");
    const testing_x::finished_program result = testing_x::finish_program(pid, directory);
    std::filesystem::remove_all(directory);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, "Fatal error: exception Graphic_failure(\"connection to display " +
                              server.name() + " lost\")\n");
  }
}

}  // namespace
