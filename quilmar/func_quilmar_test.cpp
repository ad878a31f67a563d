// The start-up of quilmar: its table (defaults, keys, options, usage), the
// echo of func.cfg in lookup order, and its failures in their order.
#include <gtest/gtest.h>

#include <cmath>

#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "objective/settings_file_support.hpp"
#include "objective/startup_test_support.hpp"
#include "platform/failure.hpp"
#include "platform/options.hpp"
#include "quilmar/func_quilmar.hpp"
#include "quilmar/start.hpp"

namespace {

// Runs the start-up on `cfg` as the func.cfg text and on `args`; `ends` is empty when the start-up
// returns, else the exit or failure it ended with, as the rows below spell out.
startup_testing::ending run_quilmar(const std::string& cfg, std::vector<const char*> args) {
  return startup_testing::run(Quilmar::start_up, "quilmar", settings_file(cfg), std::move(args));
}

using startup_testing::failure;

// With an empty func.cfg and no options nothing is echoed, and the window is on because cells
// start with disp true.
TEST(QuilmarStartup, DefaultsAndTheWindowOnInTwoDimensions) {
  const startup_testing::ending r = run_quilmar("", {});
  EXPECT_EQ(r.ends, "");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Func::dim, 2);
  EXPECT_EQ(Quilmar::seed, 0);
  EXPECT_EQ(Func::highbound, 20.0);
  EXPECT_EQ(Func::lowbound, -20.0);
  EXPECT_EQ(Func::bound_width, 40.0);
  EXPECT_EQ(Func::func, 1);
  EXPECT_EQ(Quilmar::stepgen, 100);
  EXPECT_TRUE(Func::disp_active);
  EXPECT_EQ(Quilmar::inct, 0.1);
  EXPECT_EQ(Quilmar::dep, 5.0);
  EXPECT_EQ(Quilmar::ddep, 1.0);
}

// Only the exact text "true" keeps the window on, so "True" turns it off; -disp turns it back on
// over the file; dimensions 1 and 3 leave it off whatever disp says.
TEST(QuilmarStartup, DispOffOnlyFromFuncCfgAndOnlyFromDimTwo) {
  const struct {
    std::string cfg;
    std::vector<const char*> args;
    bool active;
  } rows[] = {
      {"disp false\n", {}, false},
      {"disp True\n", {}, false},
      {"disp false\n", {"-disp"}, true},
      {"disp true\n", {"-dim", "3"}, false},
      {"", {"-dim", "1"}, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(run_quilmar(row.cfg, row.args).ends, "");
    EXPECT_EQ(Func::disp_active, row.active) << row.cfg;
  }
}

// Echoes follow lookup_keys, not the file's order; each value is printed as written even when it
// does not convert, and the unknown key is skipped.
TEST(QuilmarStartup, EchoesEveryKeyFoundInLookupOrderConvertedOrNot) {
  const std::string cfg =
      "low -7\nhigh 9\nddep 0.5\ndep 2\ninct 0x1p-3\nexpr x1\nstep abc\nfunc 0\n"
      "seed 1_2\ndim 3\ndisp true\nunknown 5\n";
  // -step 7 replaces the unconvertible "abc", so the start-up still ends normally.
  const startup_testing::ending r = run_quilmar(cfg, {"-step", "7"});
  EXPECT_EQ(r.ends, "");
  EXPECT_EQ(r.out,
            "disp = true\ndim = 3\nseed = 1_2\nfunc = 0\nstep = abc\nexpr = x1\n"
            "inct = 0x1p-3\ndep = 2\nddep = 0.5\nhigh = 9\nlow = -7\n");
  EXPECT_EQ(Func::dim, 3);
  // The seed text "1_2" reads as 12.
  EXPECT_EQ(Quilmar::seed, 12);
  EXPECT_EQ(Quilmar::stepgen, 7);
  // 0x1p-3 is 2^-3, that is 0.125.
  EXPECT_EQ(Quilmar::inct, 0.125);
  EXPECT_EQ(Quilmar::dep, 2.0);
  EXPECT_EQ(Quilmar::ddep, 0.5);
  EXPECT_EQ(Func::highbound, 9.0);
  EXPECT_EQ(Func::lowbound, -7.0);
  // With func 0 the objective is the expression "x1", so the first coordinate 1.5 comes back.
  EXPECT_EQ(Func::f_x(point{1.5, 0.0, 0.0}), 1.5);
}

// own_settings checks only stepgen, so NaN, infinity, -1e400 (which overflows to -HUGE_VAL) and a
// negative seed all pass.
TEST(QuilmarStartup, AnyDoubleForTheStepSettings) {
  const startup_testing::ending r =
      run_quilmar("inct nan\n", {"-dep", "inf", "-ddep", "-1e400", "-seed", "-3"});
  EXPECT_EQ(r.ends, "");
  EXPECT_TRUE(std::isnan(Quilmar::inct));
  EXPECT_EQ(Quilmar::dep, HUGE_VAL);
  EXPECT_EQ(Quilmar::ddep, -HUGE_VAL);
  EXPECT_EQ(Quilmar::seed, -3);
}

// The search is handed what the start-up published, field by field.
TEST(QuilmarStartup, SearchSettingsTakenFromThePublishedValues) {
  ASSERT_EQ(run_quilmar("disp false\n", {"-dim", "3", "-low", "-7", "-high", "9", "-step", "7",
                                          "-inct", "0.125", "-dep", "2", "-ddep", "0.5"})
                .ends,
            "");
  Quilmar::search_settings s = Quilmar::published_settings();
  EXPECT_EQ(s.dim, 3);
  EXPECT_EQ(s.box.lowbound, -7.0);
  EXPECT_EQ(s.box.highbound, 9.0);
  // bound_width is derived as 9 - (-7) = 16.
  EXPECT_EQ(s.box.bound_width, 16.0);
  EXPECT_EQ(s.stepgen, 7);
  EXPECT_EQ(s.inct, 0.125);
  EXPECT_EQ(s.dep, 2.0);
  EXPECT_EQ(s.ddep, 0.5);
  EXPECT_FALSE(s.disp_active);
  // A second start-up publishes afresh: the window is on again and stepgen is back at 100, with
  // nothing kept from the first run.
  ASSERT_EQ(run_quilmar("", {}).ends, "");
  s = Quilmar::published_settings();
  EXPECT_TRUE(s.disp_active);
  EXPECT_EQ(s.stepgen, 100);
}

// Each row shows which ending comes first when several checks would fail: -help and option errors
// end the run before any check, dim comes before bounds, finiteness before memory, memory before
// stepgen, and stepgen before the expression's parse.
TEST(QuilmarStartup, FailuresComeInTheirOrder) {
  const struct {
    std::string cfg;
    std::vector<const char*> args;
    std::string ends;
  } rows[] = {
      {"", {"-help", "-dim", "0"}, "exit 0"},
      {"", {"-step"}, "exit 2"},
      {"", {"-inct", "0.1.2"}, "exit 2"},
      {"", {"-precx", "1"}, "exit 2"},
      {"", {"-dim", "0", "-low", "5", "-high", "5", "-step", "0"}, failure("dim>=1")},
      {"", {"-low", "5", "-high", "5", "-step", "0"}, failure("lowbound<=highbound")},
      {"", {"-high", "inf", "-dim", "2000000000", "-step", "0"},
       failure("lowbound and highbound finite")},
      {"", {"-dim", "2000000000", "-step", "0"}, failure("dim too large for memory")},
      {"step 0\n", {"-func", "0", "-expr", "sum(("}, failure("stepgen>=1")},
      {"", {"-step", "-1"}, failure("stepgen>=1")},
      {"", {"-func", "0", "-expr", "sum(("}, "Fatal error: exception Parse_error"},
      {"", {"-func", "13"}, failure("Undefined function selector")},
      {"", {"-func", "-1"}, failure("Undefined function selector")},
      {"", {"-low", "nan", "-step", "0"}, failure("lowbound and highbound finite")},
      {"", {"-low", "-1", "-step", "1", "extra"}, ""},
  };
  for (const auto& row : rows) {
    // Names a failing row by its func.cfg text and its arguments.
    SCOPED_TRACE(row.cfg + testing::PrintToString(row.args));
    EXPECT_EQ(run_quilmar(row.cfg, row.args).ends, row.ends);
  }
}

// The usage lines are the table's rows in order, each as option then help, so reordering or
// rewording a row in settings_table changes this text.
TEST(QuilmarStartup, UsageListsTheOptionsWithTheirHelpTexts) {
  Quilmar::cells cells;
  const Func::program_settings p = Quilmar::settings_table(cells);
  std::string listed;
  for (const auto& row : p.rows) listed += "  " + row.option + " " + row.help + "\n";
  EXPECT_EQ(listed,
            "  -disp : set disp to true (default false; usable only with dim=2)\n"
            "  -dim dim : set dimension to dim (default 2)\n"
            "  -func f : set func number to f (default 1, 0 to use value of expr)\n"
            "  -step num : set stepgen to num (default 100)\n"
            "  -seed seed : set seed  (default 0)\n"
            "  -expr s : set expression to s "
            "(default:\"sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.)\"\n"
            "  -inct inct : set inct (default 0.1)\n"
            "  -dep high : set dep (default 5.0)\n"
            "  -ddep high : set ddep (default 1.0)\n"
            "  -high high : set highbound to high (default 20)\n"
            "  -low high : set lowbound to low (default -20)\n");
  // Building the table leaves cells as constructed, with disp on, although the -disp help states a
  // default of false.
  EXPECT_TRUE(cells.disp);
}

}  // namespace
