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
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/testing/virtual_screen.hpp"
#include "objective/copyleft.hpp"
#include "platform/testing/program_run.hpp"

namespace {

using namespace std::chrono_literals;

const std::vector<std::string> constant_run{"-func", "0",  "-expr", "1.",    "-inct",
                                            "0",     "-step", "1",  "-seed", "11"};
constexpr long map_colour = 0x000080;  // colour index 0: the constant objective
constexpr long black = 0x000000, grey = 0x808080;

std::string slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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

class QuilmarWindow : public testing::Test {
 protected:
  void SetUp() override {
    directory = testing_x::temporary_directory();
    std::ofstream(directory + "/func.cfg") << "";
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  void start(const std::vector<std::string>& args) {
    pid = testing_x::start_program(QUILMAR_BINARY, args, directory, screen.name());
    window = screen.wait_for_window(500, 500, pid);
    ASSERT_NE(window, 0ul);
  }
  // The reports once their number has stayed the same for a while: the
  // program waits at a picture.
  std::size_t settled_reports() {
    std::size_t last = reports_in(slurp(directory + "/out"));
    for (auto unchanged = 0ms; unchanged < 700ms; unchanged += 50ms) {
      std::this_thread::sleep_for(50ms);
      const std::size_t now = reports_in(slurp(directory + "/out"));
      if (now != last) last = now, unchanged = 0ms;
    }
    return last;
  }
  // Reads the window until `shown` holds for it, or a generous limit passes.
  template <class Shown>
  testing_x::picture picture_when(Shown shown) {
    testing_x::picture p;
    for (auto waited = 0ms; waited < 20s; waited += 50ms) {
      p = screen.read(window);
      if (shown(p)) break;
      std::this_thread::sleep_for(50ms);
    }
    return p;
  }
  testing_x::finished_program quit() {
    screen.send(window, {"Q"});
    return testing_x::finish_program(pid, directory);
  }

  testing_x::virtual_screen screen;
  std::string directory;
  pid_t pid = 0;
  unsigned long window = 0;
};

TEST_F(QuilmarWindow, TheCurrentPointIsBlackAndTheCandidateGreyWhereToPixelPutsThem) {
  const auto points = reported_points(constant_run, 2);  // the start point, then step 1's candidate
  ASSERT_EQ(points.size(), 2u);
  const int x0 = pixel(points[0][0]), y0 = pixel(points[0][1]);
  const int x1 = pixel(points[1][0]), y1 = pixel(points[1][1]);
  ASSERT_GT(std::abs(x0 - x1) + std::abs(y0 - y1), 30) << "discs apart for this seed";

  start(constant_run);
  screen.send(window, {"1"});  // past the colour map: the picture of step 1
  const testing_x::picture shown =
      picture_when([&](const testing_x::picture& p) { return p.at(x1, y1) == grey; });
  // The centre and the pixels 5 away on each axis, inside the disc of radius 7.
  for (auto [dx, dy] : {std::pair{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}}) {
    EXPECT_EQ(shown.at(x0 + dx, y0 + dy), black) << dx << " " << dy;
    EXPECT_EQ(shown.at(x1 + dx, y1 + dy), grey) << dx << " " << dy;
  }
  // Outside both discs the colour map.
  EXPECT_EQ(shown.at(x0 + 10, y0 + 10), map_colour);
  EXPECT_EQ(shown.at(x1 - 10, y1 - 10), map_colour);
  EXPECT_EQ(settled_reports(), 0u);  // step 1 reports after its picture
  const testing_x::finished_program end = quit();
  EXPECT_EQ(end.status, 2);
}

TEST_F(QuilmarWindow, TheCandidateLiesOverTheCurrentPointWhereTheyMeet) {
  std::vector<std::string> args = constant_run;
  args.insert(args.end(), {"-dep", "1e-6"});
  const auto points = reported_points(args, 1);
  ASSERT_EQ(points.size(), 1u);
  const int x0 = pixel(points[0][0]), y0 = pixel(points[0][1]);
  start(args);
  screen.send(window, {"1"});
  const testing_x::picture shown =
      picture_when([&](const testing_x::picture& p) { return p.at(x0, y0) == grey; });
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
  start(args);
  screen.send(window, {"1"});
  const testing_x::picture shown =
      picture_when([&](const testing_x::picture& p) { return p.at(x0, y0) == black; });
  EXPECT_EQ(shown.at(x0, y0), black);
  long marked = 0;
  for (long colour : shown.pixels) marked += colour != map_colour;
  EXPECT_LT(marked, 200);  // one disc of radius 7, no second one
  EXPECT_GT(marked, 100);
  // Step 2 pictures a NaN current point and a NaN candidate: the bare map.
  screen.send(window, {"1"});
  const testing_x::picture bare =
      picture_when([&](const testing_x::picture& p) { return p.at(x0, y0) == map_colour; });
  EXPECT_EQ(bare.at(x0, y0), map_colour);
  EXPECT_EQ(quit().status, 2);
}

TEST_F(QuilmarWindow, AnAnswerAboveOneGrantsTenTimesAsManyStepsAndQEndsTheRun) {
  start(constant_run);
  // '1' at the colour map, then '2' at the picture of step 1: steps 1 to 20
  // report, and the next picture comes at step 21.
  screen.send(window, {"1", "2"});
  EXPECT_EQ(settled_reports(), 20u);
  // '0' at step 21: steps 21 to 120, the next picture at step 121.
  screen.send(window, {"0"});
  EXPECT_EQ(settled_reports(), 120u);
  screen.send(window, {"x"});
  EXPECT_EQ(settled_reports(), 121u);
  const testing_x::finished_program end = quit();
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.err, "Fatal error: exception Exit\n");
  EXPECT_EQ(reports_in(end.out), 121u);
  EXPECT_TRUE(end.out.starts_with(Copyleft::banner(Copyleft::program_word::vespra) + "x=")) << end.out;
}

TEST_F(QuilmarWindow, QAtTheColourMapEndsTheRunBeforeAnyStep) {
  start(constant_run);
  const testing_x::finished_program end = quit();
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.err, "Fatal error: exception Exit\n");
  EXPECT_EQ(end.out, Copyleft::banner(Copyleft::program_word::vespra));
}

TEST_F(QuilmarWindow, SigtermEndsTheRunWhileItWaitsAtAPicture) {
  start(constant_run);
  screen.send(window, {"1", "3"});  // steps 1 to 30, then the picture of step 31
  EXPECT_EQ(settled_reports(), 30u);
  const auto sent = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  const testing_x::finished_program end = testing_x::finish_program(pid, directory);
  EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
  EXPECT_EQ(end.status, -1);  // ended by the signal
  EXPECT_EQ(end.err, "");
  EXPECT_EQ(reports_in(end.out), 30u);
  EXPECT_TRUE(end.out.ends_with("\n\n"));
}

// The server goes away while quilmar waits at the colour map or at the
// picture of step 1: the run ends with the display's failure.
TEST_F(QuilmarWindow, LostServerEndsTheRunWithTheFailure) {
  const std::string start = Copyleft::banner(Copyleft::program_word::vespra);
  for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"click"}}) {
    SCOPED_TRACE(testing::PrintToString(inputs));
    testing_x::virtual_screen lost;
    const testing_x::finished_program result =
        lost.run_and_stop(QUILMAR_BINARY, constant_run, directory, inputs);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "Fatal error: exception Graphic_failure(\"connection to display " +
                              lost.name() + " lost\")\n");
    EXPECT_TRUE(result.out.starts_with(start)) << result.out;
    EXPECT_LE(reports_in(result.out), 1u);  // no step beyond the picture it waited at
  }
}

}  // namespace
