// vespra with its window, on a private X server: the picture of a
// generation shows a black disc at the pixel of every individual, the
// answers set how many generations run between pictures, 'Q' at a picture
// ends the run quietly and 'Q' at the colour map ends it with the
// unhandled-failure report, as a server lost during the run does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "display/graph.hpp"
#include "display/testing/program_window.hpp"
#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "platform/random.hpp"

namespace {

// A cheap colour map (a plane, no black in the colour ramp) over [0, 10]^2,
// where a coordinate v has pixel 50 v.
const std::vector<std::string> shown_run{"-disp", "-func", "0", "-expr", "1.+x1",
                                         "-low", "0", "-high", "10"};
const std::string echo_of_func_cfg = "dim = 2\n";

std::string general_cfg(long nbgens, long nbelems) {
  return "pcross 0.6\npmut 0.2\nscaling 0\nelitist true\nsharing 0.0\ncomplex_sharing 0.0\n"
         "evolutive false\nnbgens " + std::to_string(nbgens) + "\nnbelems " +
         std::to_string(nbelems) + "\nseed 5\n";
}
std::string echo_of_general_cfg(long nbgens, long nbelems) {
  return "pcross=0.6\npmut=0.2\nscaling=0\nelitist=true\nsharing=0.0\ncomplex_sharing=0.0\n"
         "evolutive=false\nnbgens=" + std::to_string(nbgens) + "\nnbelems=" +
         std::to_string(nbelems) + "\nseed=5\n";
}

long black_pixels(const testing_x::picture& p) {
  long n = 0;
  for (long v : p.pixels) n += v == Graphics::black;
  return n;
}

// Generations 1 .. last, each with its three report lines, except the last
// one when `stopped_at_picture` (its picture's wait was answered 'Q').
std::vector<long> reported_generations(const std::string& out, bool& complete) {
  std::vector<long> gens;
  std::istringstream lines(out);
  std::string line;
  int after = 0;  // lines since the last "Generation"
  while (std::getline(lines, line)) {
    if (line.starts_with("Generation ")) {
      gens.push_back(std::stol(line.substr(11)));
      after = 0;
    } else {
      ++after;
    }
  }
  complete = after == 2;
  return gens;
}

class VespraWindow : public testing_x::program_window {
 protected:
  VespraWindow() : program_window(VESPRA_BINARY, {{"func.cfg", "dim 2\n"}}) {}

  void write_general_cfg(long nbgens, long nbelems) {
    write_file({"general.cfg", general_cfg(nbgens, nbelems)});
  }
};

TEST_F(VespraWindow, DiscsStandAtThePixelsOfThePopulation) {
  const long nbelems = 12;
  write_general_cfg(3, nbelems);
  const pid_t pid = start(shown_run);
  const unsigned long window = window_of(pid);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(screen.send(window, {"click"}));  // the colour map's wait

  // The picture of generation 1 shows the initial population, drawn from the
  // seed: two draws in [0, 10) per individual.
  Func::lowbound = 0.0, Func::highbound = 10.0, Func::bound_width = 10.0;
  Random::init(5);
  std::vector<std::pair<int, int>> centres;
  for (long i = 0; i < nbelems; ++i) {
    const double x0 = Random::float_(10.0), x1 = Random::float_(10.0);
    centres.emplace_back(Graph::to_pixel(x0), Graph::to_pixel(x1));
  }
  // The picture is there once every disc is: its centre and the pixels two
  // away on each axis black.
  ASSERT_TRUE(testing_x::eventually([&] { return out_so_far().find("val= ") != std::string::npos; }));
  const auto every_disc_drawn = [&](const testing_x::picture& p) {
    for (const auto& [px, py] : centres) {
      for (auto [dx, dy] : {std::pair{0, 0}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
        const int x = px + dx, y = py + dy;
        if (0 <= x && x < p.width && 0 <= y && y < p.height && p.at(x, y) != Graphics::black)
          return false;
      }
    }
    return true;
  };
  const testing_x::picture shown = picture_when(window, every_disc_drawn);
  EXPECT_TRUE(every_disc_drawn(shown));
  for (const auto& [px, py] : centres) EXPECT_EQ(shown.at(px, py), Graphics::black) << px << "," << py;
  long stray = 0;
  for (int x = 0; x < shown.width; ++x)
    for (int y = 0; y < shown.height; ++y) {
      if (shown.at(x, y) != Graphics::black) continue;
      bool near = false;
      for (const auto& [px, py] : centres)
        near = near || (x - px) * (x - px) + (y - py) * (y - py) <= 4 * 4;
      stray += !near;
    }
  EXPECT_EQ(stray, 0);
  EXPECT_GE(black_pixels(shown), 12 * 9);  // discs, not dots

  ASSERT_TRUE(screen.send(window, {"Q"}) || true);
  const testing_x::finished_program result = finish(pid);
  EXPECT_EQ(result.status, 0);
  bool complete = false;
  EXPECT_EQ(reported_generations(result.out, complete), std::vector<long>{1});
  EXPECT_FALSE(complete);  // stopped at the picture, between its two lines
}

TEST_F(VespraWindow, AnswersSetTheGenerationsBetweenPicturesAndQEndsTheRun) {
  const std::string start_of_output =
      Copyleft::banner(Copyleft::program_word::vespra) + echo_of_func_cfg;
  const struct {
    std::vector<std::string> inputs;
    long nbgens;
    long last;       // the last generation reported
    bool complete;   // its counts line written too
    bool quiet_end;  // status 0 and only the echo on standard error
  } rows[] = {
      {{"Q"}, 20, 0, false, false},                   // at the colour map
      {{"click", "5", "0", "Q"}, 30, 16, false, true},  // pictures at 1, 6 and 16
      {{"x", "3", "click", "Q"}, 30, 5, false, true},   // pictures at 1, 4 and 5
      {{"7", "9"}, 8, 8, true, true},                  // the run ends before the next picture
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.inputs));
    write_general_cfg(row.nbgens, 6);
    const testing_x::finished_program result = run(shown_run, row.inputs);
    EXPECT_TRUE(result.out.starts_with(start_of_output)) << result.out;
    bool complete = false;
    const std::vector<long> gens = reported_generations(result.out, complete);
    std::vector<long> expected;
    for (long g = 1; g <= row.last; ++g) expected.push_back(g);
    EXPECT_EQ(gens, expected);
    if (row.last > 0) {
      EXPECT_EQ(complete, row.complete);
    }
    if (row.quiet_end) {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, echo_of_general_cfg(row.nbgens, 6));
    } else {
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, start_of_output);
      EXPECT_EQ(result.err, echo_of_general_cfg(row.nbgens, 6) + "Fatal error: exception Exit\n");
    }
  }
}

// The server goes away while vespra waits at the colour map or at the
// picture of generation 1: the run ends with the display's failure, after
// the echo of general.cfg.
TEST_F(VespraWindow, LostServerEndsTheRunWithTheFailure) {
  const std::string start_of_output =
      Copyleft::banner(Copyleft::program_word::vespra) + echo_of_func_cfg;
  write_general_cfg(30, 6);
  expect_lost_server_ends_the_run(shown_run, echo_of_general_cfg(30, 6), [&](const auto& result,
                                                                            const auto&) {
    bool complete = false;
    EXPECT_TRUE(result.out.starts_with(start_of_output)) << result.out;
    EXPECT_LE(reported_generations(result.out, complete).size(), 1u);
  });
}

}  // namespace
