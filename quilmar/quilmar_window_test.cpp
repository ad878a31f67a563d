// quilmar with its window, on a private X server: the picture of a step
// shows the current point black and the candidate grey over it, an answer
// n > 1 grants 10 n steps before the next picture, and 'Q' ends the run
// with the unhandled-failure report, as a lost server does.
//
// The objective is the constant 1 and inct is 0, so every candidate ties
// with the current point and is accepted: the candidate of step k is the
// point that step k + 1 reports. With step 1 every step is reported, after
// its picture, so the number of reports written while the program waits
// tells at which step the picture came.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "display/testing/program_window.hpp"
#include "objective/copyleft.hpp"
#include "platform/testing/program_run.hpp"

namespace {

using namespace std::chrono_literals;

const std::vector<std::string> constant_run{"-func", "0",  "-expr", "1.",    "-inct",
                                            "0",     "-step", "1",  "-seed", "11"};
constexpr long map_colour = 0x000080;  // colour index 0: the constant objective
constexpr long black = 0x000000, grey = 0x808080;

std::size_t reports_in(const std::string& out) {
  std::size_t n = 0;
  for (std::size_t at = out.find("\nfx="); at != std::string::npos; at = out.find("\nfx=", at + 1))
    ++n;
  return n;
}

// The points of the first reports of a run without the window.
std::vector<std::vector<double>> reported_points(const std::vector<std::string>& args,
                                                 std::size_t count) {
  const testing_run::stopped_run run = testing_run::run_until(
      QUILMAR_BINARY, args, std::string("disp false\n"),
      [count](const std::string& out) { return reports_in(out) >= count; });
  std::vector<std::vector<double>> points;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line) && points.size() < count;) {
    if (!line.starts_with("x=")) continue;
    std::istringstream coordinates(line.substr(2));
    std::vector<double> p;
    for (double v; coordinates >> v;) p.push_back(v);
    points.push_back(p);
  }
  return points;
}

// The pixel of a coordinate over the default bounds [-20, 20].
int pixel(double v) { return static_cast<int>(((v + 20.0) / 40.0) * 500); }

class QuilmarWindow : public testing_x::program_window {
 protected:
  QuilmarWindow() : program_window(QUILMAR_BINARY) {}

  void open(const std::vector<std::string>& args) {
    pid = start(args);
    window = window_of(pid);
    ASSERT_NE(window, 0ul);
  }
  // Waits for the picture of step k (from 1), whose discs stand at the
  // points that steps k and k + 1 report, as `points` lists them, then counts
  // the reports: the program waits at that picture, and every step before it
  // has reported.
  std::size_t reports_at_picture(std::size_t k, const std::vector<std::vector<double>>& points) {
    const int x0 = pixel(points.at(k - 1)[0]), y0 = pixel(points.at(k - 1)[1]);
    const int x1 = pixel(points.at(k)[0]), y1 = pixel(points.at(k)[1]);
    EXPECT_GT(std::abs(x0 - x1) + std::abs(y0 - y1), 30) << "discs apart for this seed";
    const auto shows_step = [&](const testing_x::picture& p) {
      return p.at(x0, y0) == black && p.at(x1, y1) == grey;
    };
    EXPECT_TRUE(shows_step(picture_when(window, shows_step))) << "no picture of step " << k;
    return reports_in(out_so_far());
  }
  testing_x::finished_program quit() {
    screen.send(window, {"Q"});
    return finish(pid);
  }

  pid_t pid = 0;
  unsigned long window = 0;
};

TEST_F(QuilmarWindow, TheCurrentPointIsBlackAndTheCandidateGreyWhereToPixelPutsThem) {
  const auto points = reported_points(constant_run, 2);  // the start point, then step 1's candidate
  ASSERT_EQ(points.size(), 2u);
  const int x0 = pixel(points[0][0]), y0 = pixel(points[0][1]);
  const int x1 = pixel(points[1][0]), y1 = pixel(points[1][1]);
  ASSERT_GT(std::abs(x0 - x1) + std::abs(y0 - y1), 30) << "discs apart for this seed";

  open(constant_run);
  screen.send(window, {"1"});  // past the colour map: the picture of step 1
  const testing_x::picture shown =
      picture_when(window, [&](const testing_x::picture& p) { return p.at(x1, y1) == grey; });
  // The centre and the pixels 5 away on each axis, inside the disc of radius 7.
  for (auto [dx, dy] : {std::pair{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}}) {
    EXPECT_EQ(shown.at(x0 + dx, y0 + dy), black) << dx << " " << dy;
    EXPECT_EQ(shown.at(x1 + dx, y1 + dy), grey) << dx << " " << dy;
  }
  // Outside both discs the colour map.
  EXPECT_EQ(shown.at(x0 + 10, y0 + 10), map_colour);
  EXPECT_EQ(shown.at(x1 - 10, y1 - 10), map_colour);
  EXPECT_EQ(reports_in(out_so_far()), 0u);  // step 1 reports after its picture
  const testing_x::finished_program end = quit();
  EXPECT_EQ(end.status, 2);
}

TEST_F(QuilmarWindow, TheCandidateLiesOverTheCurrentPointWhereTheyMeet) {
  std::vector<std::string> args = constant_run;
  args.insert(args.end(), {"-dep", "1e-6"});
  const auto points = reported_points(args, 1);
  ASSERT_EQ(points.size(), 1u);
  const int x0 = pixel(points[0][0]), y0 = pixel(points[0][1]);
  open(args);
  screen.send(window, {"1"});
  const testing_x::picture shown =
      picture_when(window, [&](const testing_x::picture& p) { return p.at(x0, y0) == grey; });
  EXPECT_EQ(shown.at(x0, y0), grey);
  EXPECT_EQ(quit().status, 2);
}

TEST_F(QuilmarWindow, ACandidateThatIsNotANumberGetsNoDisc) {
  // A NaN step length makes the candidate NaN: only the current point shows.
  std::vector<std::string> args = constant_run;
  args.insert(args.end(), {"-dep", "nan"});
  const auto points = reported_points(args, 2);
  ASSERT_EQ(points.size(), 2u);
  const int x0 = pixel(points[0][0]), y0 = pixel(points[0][1]);
  open(args);
  screen.send(window, {"1"});
  const testing_x::picture shown =
      picture_when(window, [&](const testing_x::picture& p) { return p.at(x0, y0) == black; });
  EXPECT_EQ(shown.at(x0, y0), black);
  long marked = 0;
  for (long colour : shown.pixels) marked += colour != map_colour;
  EXPECT_LT(marked, 200);  // one disc of radius 7, no second one
  EXPECT_GT(marked, 100);
  // Step 2 pictures a NaN current point and a NaN candidate: the bare map.
  screen.send(window, {"1"});
  const testing_x::picture bare =
      picture_when(window, [&](const testing_x::picture& p) { return p.at(x0, y0) == map_colour; });
  EXPECT_EQ(bare.at(x0, y0), map_colour);
  EXPECT_EQ(quit().status, 2);
}

TEST_F(QuilmarWindow, AnAnswerAboveOneGrantsTenTimesAsManyStepsAndQEndsTheRun) {
  const auto points = reported_points(constant_run, 123);
  ASSERT_EQ(points.size(), 123u);
  open(constant_run);
  // '1' at the colour map, then '2' at the picture of step 1: steps 1 to 20
  // report, and the next picture comes at step 21.
  screen.send(window, {"1", "2"});
  EXPECT_EQ(reports_at_picture(21, points), 20u);
  // '0' at step 21: steps 21 to 120, the next picture at step 121.
  screen.send(window, {"0"});
  EXPECT_EQ(reports_at_picture(121, points), 120u);
  screen.send(window, {"x"});
  EXPECT_EQ(reports_at_picture(122, points), 121u);
  const testing_x::finished_program end = quit();
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.err, "Fatal error: exception Exit\n");
  EXPECT_EQ(reports_in(end.out), 121u);
  EXPECT_TRUE(end.out.starts_with(Copyleft::banner(Copyleft::program_word::vespra) + "x=")) << end.out;
}

TEST_F(QuilmarWindow, QAtTheColourMapEndsTheRunBeforeAnyStep) {
  open(constant_run);
  const testing_x::finished_program end = quit();
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.err, "Fatal error: exception Exit\n");
  EXPECT_EQ(end.out, Copyleft::banner(Copyleft::program_word::vespra));
}

TEST_F(QuilmarWindow, SigtermEndsTheRunWhileItWaitsAtAPicture) {
  const auto points = reported_points(constant_run, 32);
  ASSERT_EQ(points.size(), 32u);
  open(constant_run);
  screen.send(window, {"1", "3"});  // steps 1 to 30, then the picture of step 31
  EXPECT_EQ(reports_at_picture(31, points), 30u);
  const auto sent = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  const testing_x::finished_program end = finish(pid);
  EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
  EXPECT_EQ(end.status, -1);  // ended by the signal
  EXPECT_EQ(end.err, "");
  EXPECT_EQ(reports_in(end.out), 30u);
  EXPECT_TRUE(end.out.ends_with("\n\n"));
}

// The server goes away while quilmar waits at the colour map or at the
// picture of step 1: the run ends with the display's failure.
TEST_F(QuilmarWindow, LostServerEndsTheRunWithTheFailure) {
  const std::string start_of_output = Copyleft::banner(Copyleft::program_word::vespra);
  expect_lost_server_ends_the_run(constant_run, "", [&](const auto& result, const auto&) {
    EXPECT_TRUE(result.out.starts_with(start_of_output)) << result.out;
    EXPECT_LE(reports_in(result.out), 1u);  // no step beyond the picture it waited at
  });
}

}  // namespace
