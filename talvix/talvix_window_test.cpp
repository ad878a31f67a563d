// Runs talvix with its display on a private X server and answers its waits
// with keys: the search advances by the answers, and 'Q' ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "display/testing/virtual_screen.hpp"
#include "objective/copyleft.hpp"

namespace {

struct window_case {
  const char* name;
  std::vector<std::string> keys;  // sent once the window shows
  bool finished;                  // the search ended and printed its final report
};
void PrintTo(const window_case& c, std::ostream* os) { *os << c.name; }

class WithDisplay : public testing::TestWithParam<window_case> {};

const std::string parameters =
    "dim=2 highbound=0.100000 lowbound=0.000000 precisionx=0.200000 precisionfx=0.001000\n\n";

TEST_P(WithDisplay, AdvancesAtTheUsersAnswers) {
  const window_case& c = GetParam();
  testing_x::virtual_screen screen;
  const std::string dir = testing_x::temporary_directory();
  std::ofstream(dir + "/func.cfg") << "disp true\nlow 0\nhigh 0.1\n";
  pid_t talvix = testing_x::start_program(TALVIX_BINARY, {}, dir, screen.name());
  unsigned long window = screen.wait_for_window(500, 500, talvix);
  ASSERT_NE(window, 0ul);
  screen.send(window, c.keys);
  testing_x::finished_program run = testing_x::finish_program(talvix, dir);
  std::filesystem::remove_all(dir);
  const std::string start = Copyleft::banner(Copyleft::program_word::talvix) + parameters;
  if (c.finished) {
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(start)) << run.out;
    EXPECT_NE(run.out.find("\n0.050000 0.050000  = "), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, start);
    EXPECT_EQ(run.err, "Fatal error: exception Exit\n");
  }
}

// The root box is not bisected: there is a wait after the colour map, one at
// the first picture, and one after the single extraction unless the answer
// at the first picture allowed more than one extraction.
INSTANTIATE_TEST_SUITE_P(
    Talvix, WithDisplay,
    testing::Values(window_case{"DigitSkipsTheLastPicture", {"x", "7"}, true},
                    window_case{"QuitAtTheLastPicture", {"click", "x", "Q"}, false},
                    window_case{"QuitAtTheColourMap", {"Q"}, false}),
    [](const testing::TestParamInfo<window_case>& info) { return info.param.name; });

}  // namespace
