// The generic start-up on a program's table, and the banner.
#include <gtest/gtest.h>

#include "objective/copyleft.hpp"
#include "objective/func_startup.hpp"
#include "objective/settings.hpp"
#include "objective/settings_file_support.hpp"
#include "platform/failure.hpp"

// A program with its own cells, a func.cfg lookup order that differs from
// its option order, echoed lookups and an own check, as the other programs
// have: the generic start-up serves it unchanged.
TEST(GenericStartup, FollowsTheProgramsTable) {
  struct cells_t : Func::common_cells {
    long seed = 0;
    long stepgen = 100;
  } cells;
  cells.disp = true;
  Func::program_settings p;
  p.rows = {Func::disp_row(cells), Func::dim_row(cells), {&cells.stepgen, "step", "-step", "num"},
            {&cells.seed, "seed", "-seed", "seed"}, Func::high_row(cells), Func::low_row(cells)};
  p.lookup_keys = {"disp", "dim", "seed", "step", "high", "low"};
  p.echo_lookups = true;
  p.own_settings = [&cells] {
    if (cells.stepgen < 1) throw Failure("stepgen>=1");
  };
  const std::string cfg = settings_file("low -5\nstep 0\nseed x\ndisp yes\n");
  const std::vector<std::string> args = {"prog", "-dim", "3"};
  testing::internal::CaptureStdout();
  try {
    Func::start(cells, p, args, cfg);
    ADD_FAILURE() << "own check not run";
  } catch (const Failure& f) {
    EXPECT_EQ(f.text(), "stepgen>=1");
  }
  Func::echo_lookups = false;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "disp = yes\nseed = x\nstep = 0\nlow = -5\n");
  EXPECT_FALSE(cells.disp);
  EXPECT_EQ(cells.seed, 0);
  EXPECT_EQ(Func::dim, 3);
  EXPECT_EQ(Func::lowbound, -5.0);
}

TEST(Copyleft, BannerNamesTheProgram) {
  struct Case { Copyleft::program_word word; const char* banner; };
  const Case cases[] = {
      {Copyleft::program_word::talvix, "TALVIX demonstration software\n(c) 2011 the talvix authors\n"},
      {Copyleft::program_word::kormel, "KORMEL demonstration software\n(c) 2011 the kormel authors\n"},
      {Copyleft::program_word::vespra, "VESPRA demonstration software\n(c) 2011 the vespra authors\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    Copyleft::init(c.word, std::chrono::seconds(0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.banner);
  }
}
