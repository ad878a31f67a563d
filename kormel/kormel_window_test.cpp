// kormel with its window, on a private X server: before every step the
// window shows the clean map with a black disc at the pixel of each vertex,
// every answer (digit, other key or click) grants exactly one step, and 'Q'
// ends the run with the unhandled-failure report, as a lost server does.
//
// The objective x1 + x2 over [0, 1]^2 has no black in its colour map, so the
// black pixels are the discs. The test runs the same search in its own
// process, from the same start point, to know the vertices of every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/graph.hpp"
#include "display/testing/program_window.hpp"
#include "kormel/simplex.hpp"
#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "platform/random.hpp"

namespace {

namespace Simplex = Kormel::Simplex;

const std::vector<std::string> four_iterations{"-disp", "-func", "0", "-expr", "x1+x2",
                                               "-low", "0", "-high", "1", "-alpha", "0.1",
                                               "-seed", "7", "-iteration", "4"};
const std::string parameters =
    "dim=2 highbound=1.000000 lowbound=0.000000 precision=0.001000 iterations=4 seed=7 "
    "alpha=0.100000\n\n";

struct recording_view : Simplex::simplex_view {
  std::vector<std::vector<Simplex::vertex>> steps;
  void step(const std::vector<Simplex::vertex>& s) override { steps.push_back(s); }
};

// The simplex before each of the three steps, and the result line.
struct expected_search {
  std::vector<std::vector<Simplex::vertex>> steps;
  std::string result;
};

expected_search search_in_this_process() {
  Func::lowbound = 0.0, Func::highbound = 1.0, Func::bound_width = 1.0;
  Random::init(7);
  point x0(2);
  for (double& x : x0) x = Random::float_(1.0) * Func::bound_width + Func::lowbound;
  recording_view view;
  const Simplex::result r =
      Simplex::simplex({[](const point& x) { return x[0] + x[1]; }, 4, 0.1, 0.001}, x0, view);
  char line[200];
  std::snprintf(line, sizeof line, "iters=%d\n%f %f =%f\n", static_cast<int>(r.iterations),
                r.best.p[0], r.best.p[1], r.best.value);
  return {view.steps, line};
}

// The pixels of the discs of a simplex that fall in the window.
struct disc_centre {
  int x, y;
};
std::vector<disc_centre> centres_of(const std::vector<Simplex::vertex>& s) {
  std::vector<disc_centre> centres;
  for (const Simplex::vertex& v : s) {
    const int x = Graph::to_pixel(v.p[0]), y = Graph::to_pixel(v.p[1]);
    if (0 <= x && x < Graph::size && 0 <= y && y < Graph::size) centres.push_back({x, y});
  }
  return centres;
}

bool shows_discs(const testing_x::picture& p, const std::vector<disc_centre>& centres) {
  for (const disc_centre& c : centres)
    if (p.at(c.x, c.y) != Graphics::black) return false;
  return true;
}

// Black pixels farther than a disc's radius from every centre.
long stray_black_pixels(const testing_x::picture& p, const std::vector<disc_centre>& centres) {
  long stray = 0;
  for (int x = 0; x < p.width; ++x) {
    for (int y = 0; y < p.height; ++y) {
      if (p.at(x, y) != Graphics::black) continue;
      bool near = false;
      for (const disc_centre& c : centres)
        near = near || (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= 6 * 6;
      stray += !near;
    }
  }
  return stray;
}

class KormelWindow : public testing_x::program_window {
 protected:
  KormelWindow() : program_window(KORMEL_BINARY) {}

  // Waits until the window shows the discs of `s` (the program draws
  // asynchronously), then checks that no other black pixel is left.
  void expect_picture_of(unsigned long window, const std::vector<Simplex::vertex>& s) {
    const std::vector<disc_centre> centres = centres_of(s);
    ASSERT_FALSE(centres.empty());
    const testing_x::picture shown =
        picture_when(window, [&](const testing_x::picture& p) { return shows_discs(p, centres); });
    EXPECT_TRUE(shows_discs(shown, centres));
    EXPECT_EQ(stray_black_pixels(shown, centres), 0);
    // A disc of radius 5: four pixels away on each axis is still black.
    for (const disc_centre& c : centres) {
      for (auto [dx, dy] : {std::pair{4, 0}, {-4, 0}, {0, 4}, {0, -4}}) {
        const int x = c.x + dx, y = c.y + dy;
        if (0 <= x && x < Graph::size && 0 <= y && y < Graph::size) {
          EXPECT_EQ(shown.at(x, y), Graphics::black) << x << " " << y;
        }
      }
    }
  }
};

TEST_F(KormelWindow, EachAnswerGrantsOneStepWithTheVerticesDrawn) {
  const expected_search search = search_in_this_process();
  ASSERT_EQ(search.steps.size(), 3u);
  const pid_t pid = start(four_iterations);
  const unsigned long window = window_of(pid);
  ASSERT_NE(window, 0u);
  // The colour map's wait, then one step per answer, whatever it says.
  const std::vector<std::string> answers{"5", "click", "0"};
  for (std::size_t k = 0; k < answers.size(); ++k) {
    SCOPED_TRACE(answers[k]);
    ASSERT_TRUE(screen.send(window, {answers[k]}));
    expect_picture_of(window, search.steps[k]);
  }
  screen.send(window, {"x"});  // the last step; the run ends without a picture
  const testing_x::finished_program result = finish(pid);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            Copyleft::banner(Copyleft::program_word::kormel) + parameters + search.result);
}

TEST_F(KormelWindow, QEndsTheRunWithTheFailureReport) {
  const expected_search search = search_in_this_process();
  for (std::size_t answered : {0u, 2u}) {
    SCOPED_TRACE(answered);
    const pid_t pid = start(four_iterations);
    const unsigned long window = window_of(pid);
    ASSERT_NE(window, 0u);
    for (std::size_t k = 0; k < answered; ++k) {
      ASSERT_TRUE(screen.send(window, {"1"}));
      expect_picture_of(window, search.steps[k]);
    }
    screen.send(window, {"Q"});  // the window may go before the key's release
    const testing_x::finished_program result = finish(pid);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "Fatal error: exception Exit\n");
    EXPECT_EQ(result.out, Copyleft::banner(Copyleft::program_word::kormel) + parameters);
  }
}

// The server goes away while kormel waits at the colour map or at the
// picture of its first step: the run ends with the display's failure.
TEST_F(KormelWindow, LostServerEndsTheRunWithTheFailure) {
  const std::string start_of_output = Copyleft::banner(Copyleft::program_word::kormel) + parameters;
  expect_lost_server_ends_the_run(four_iterations, "", [&](const auto& result, const auto&) {
    EXPECT_EQ(result.out, start_of_output);  // the result line comes only at the end
  });
}

}  // namespace
