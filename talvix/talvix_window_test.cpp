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

#include <string>
#include <vector>

#include "display/testing/program_window.hpp"
#include "objective/copyleft.hpp"

namespace {

const std::vector<std::string> ten_extractions{"-disp", "-func", "0", "-expr", "x1",
                                               "-low", "0", "-high", "1", "-precx", "0.3"};
const std::string parameters =
    "dim=2 highbound=1.000000 lowbound=0.000000 precisionx=0.300000 precisionfx=0.001000\n\n";
constexpr const char* exit_report = "Fatal error: exception Exit\n";

class TalvixWindow : public testing_x::program_window {
 protected:
  TalvixWindow() : program_window(TALVIX_BINARY, {{"func.cfg", "dim 2\n"}}) {}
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
    const testing_x::finished_program result = run(ten_extractions, row.inputs);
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
  const testing_x::finished_program result = finish(pid);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "Fatal error: exception Graphic_failure(\"cannot open display :4093\")\n");
}

// The server goes away while talvix waits at the colour map or at the
// picture after one extraction: the run ends with the display's failure.
TEST_F(TalvixWindow, LostServerEndsTheRunWithTheFailure) {
  const std::string start_of_output = Copyleft::banner(Copyleft::program_word::talvix) + parameters;
  expect_lost_server_ends_the_run(ten_extractions, "", [&](const auto& result, const auto& inputs) {
    if (inputs.empty()) {
      EXPECT_EQ(result.out, start_of_output);
    } else {
      EXPECT_TRUE(result.out.starts_with(start_of_output)) << result.out;
    }
  });
}

}  // namespace
