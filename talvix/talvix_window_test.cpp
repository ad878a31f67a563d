// talvix with its window, on a private X server: the user's keys and clicks
// set how many boxes are extracted between pictures, 'Q' ends the run with
// the unhandled-failure report, and an unreachable server ends it the same
// way, and so does a server that goes away during the run.
//
// The search of x1 over [0, 1]^2 with precisionx 0.3 extracts exactly ten
// boxes. A picture comes whenever the count that the last answer granted runs
// out, even after the last extraction; so the answers after the first one
// (the wait of the colour map) end the run normally when they grant more than
// ten extractions, and otherwise leave it waiting at a picture, where a
// final 'Q' ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/testing/virtual_screen.hpp"
#include "objective/copyleft.hpp"

namespace {

const std::vector<std::string> ten_extractions{"-disp", "-func", "0", "-expr", "x1",
                                               "-low", "0", "-high", "1", "-precx", "0.3"};
const std::string parameters =
    "dim=2 highbound=1.000000 lowbound=0.000000 precisionx=0.300000 precisionfx=0.001000\n\n";
constexpr const char* exit_report = "Fatal error: exception Exit\n";

class TalvixWindow : public testing::Test {
 protected:
  void SetUp() override {
    directory = testing_x::temporary_directory();
    std::ofstream(directory + "/func.cfg") << "dim 2\n";
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // Runs talvix, answers its waits with `inputs` once its window shows, and
  // collects what it left.
  testing_x::finished_program run(const std::vector<std::string>& inputs) {
    const pid_t pid =
        testing_x::start_program(TALVIX_BINARY, ten_extractions, directory, screen.name());
    const unsigned long window = screen.wait_for_window(500, 500, pid);
    if (window) screen.send(window, inputs);  // the end of the run tells whether it got them
    return testing_x::finish_program(pid, directory);
  }

  testing_x::virtual_screen screen;
  std::string directory;
};

TEST_F(TalvixWindow, AnswersSetTheExtractionsBetweenPicturesAndQEndsTheRun) {
  const std::string start = Copyleft::banner(Copyleft::program_word::talvix) + parameters;
  const struct {
    std::vector<std::string> inputs;
    bool ends_normally;
  } rows[] = {
      {{"Q"}, false},                               // at the colour map
      {{"click", "0", "Q"}, false},                 // '0' grants 10
      {{"x", "0", "x", "Q"}, true},                 // 10 + 1
      {{"q", "3", "3", "3", "click", "Q"}, false},  // 3 + 3 + 3 + 1
      {{"1", "3", "3", "3", "3", "Q"}, true},       // 12
      {{"5", "7", "4", "Q"}, true},                 // 7 + 4
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.inputs));
    const testing_x::finished_program result = run(row.inputs);
    EXPECT_TRUE(result.out.starts_with(start)) << result.out;
    if (row.ends_normally) {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "");
      EXPECT_TRUE(result.out.ends_with("  = 0.875000\n") && !result.out.ends_with("\n\n"))
          << "no final report in:\n" << result.out;
    } else {
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.err, exit_report);
      EXPECT_TRUE(result.out.ends_with("\n\n")) << "a final report in:\n" << result.out;
    }
  }
}

TEST_F(TalvixWindow, UnreachableServerEndsTheRunWithTheFailure) {
  const pid_t pid = testing_x::start_program(TALVIX_BINARY, ten_extractions, directory, ":4093");
  const testing_x::finished_program result = testing_x::finish_program(pid, directory);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "Fatal error: exception Graphic_failure(\"cannot open display :4093\")\n");
}

// The server goes away while talvix waits at the colour map or at the
// picture after one extraction: the run ends with the display's failure.
TEST_F(TalvixWindow, LostServerEndsTheRunWithTheFailure) {
  const std::string start = Copyleft::banner(Copyleft::program_word::talvix) + parameters;
  for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"click"}}) {
    SCOPED_TRACE(testing::PrintToString(inputs));
    testing_x::virtual_screen lost;
    const testing_x::finished_program result =
        lost.run_and_stop(TALVIX_BINARY, ten_extractions, directory, inputs);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "Fatal error: exception Graphic_failure(\"connection to display " +
                              lost.name() + " lost\")\n");
    if (inputs.empty()) {
      EXPECT_EQ(result.out, start);
    } else {
      EXPECT_TRUE(result.out.starts_with(start)) << result.out;
    }
  }
}

}  // namespace
