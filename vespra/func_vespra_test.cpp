// The start-up of vespra in process: its option table, the echo of the
// func.cfg keys it finds, its failures in their order and its catalogue.
#include "vespra/func_vespra.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "objective/rotate.hpp"
#include "objective/settings.hpp"
#include "objective/settings_file_support.hpp"
#include "objective/startup_test_support.hpp"
#include "objective/testfunctions.hpp"
#include "platform/failure.hpp"
#include "vespra/graph_display.hpp"

namespace {

using startup_testing::failure;

// How the start-up of vespra ends (see startup_testing::ending); the echo
// lines go to `echoed`.
std::string run_vespra(const std::string& cfg, std::vector<const char*> args,
                       std::string* echoed = nullptr, const std::string& file = "") {
  // An empty `file` means the settings come from `cfg` through settings_file; any other path is
  // read as given, so a missing one can be tested.
  const startup_testing::ending r = startup_testing::run(
      Vespra::start_up, "vespra", file.empty() ? settings_file(cfg) : file, std::move(args));
  if (echoed) *echoed = r.out;
  return r.ends;
}

// All cases run in one process, so each successful start-up publishes values that the later checks
// read.
TEST(VespraStartup, FailuresComeInTheirOrder) {
  struct Case { std::string cfg; std::vector<const char*> args; std::string ends; };
  // The rows fix which check wins: help and argument errors before any value check, then dim,
  // bound order, finiteness and stepgen, with stepgen before the expression's parse and the
  // selector.
  const Case cases[] = {
      {"", {"-help", "-dim", "0", "-step", "0"}, "exit 0"},
      {"", {"-step", "0", "-zzz"}, "exit 2"},
      {"", {"-step"}, "exit 2"},
      {"", {"-step", "1.5"}, "exit 2"},
      {"", {"-dim", "0", "-step", "0"}, failure("dim>=1")},
      {"", {"-low", "5", "-high", "5", "-step", "0"}, failure("lowbound<=highbound")},
      {"step 0\n", {"-low", "nan", "-func", "13"}, failure("lowbound and highbound finite")},
      {"step 0\n", {"-func", "0", "-expr", "sum((", "-dim", "1"}, failure("stepgen>=1")},
      {"", {"-step", "-4", "-func", "13"}, failure("stepgen>=1")},
      {"", {"-func", "0", "-expr", "x1+", "-step", "1"}, "Fatal error: exception Parse_error"},
      {"", {"-func", "13"}, failure("Undefined function selector")},
      {"", {"-func", "-1"}, failure("Undefined function selector")},
      {"step 0x10\n", {"-func", "1", "-expr", "sum(("}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(run_vespra(c.cfg, c.args), c.ends) << c.cfg << c.args.size();
  // The last case is the only success; its file value 0x10 gives 16, and its bad expr is never
  // parsed because func 1 does not use it.
  EXPECT_EQ(Vespra::stepgen, 16);
  // The settings file is read before the command line, so even a help request fails when the file
  // cannot be opened.
  EXPECT_EQ(run_vespra("", {"-help"}, nullptr, "no_such_dir_for_startup/func.cfg"),
            "Fatal error: exception Sys_error(\"no_such_dir_for_startup/func.cfg: No such file or "
            "directory\")");
}

TEST(VespraStartup, EchoesEveryKeyFoundInLookupOrder) {
  std::string echoed;
  // Out of order in the file, with a key no lookup asks for and values that
  // do not convert: each key found is echoed before its conversion.
  ASSERT_EQ(run_vespra("zzz 1\nlow -5\nhigh seven\nexpr x1*x2\nstep 3\nfunc 0\ndim abc\n"
                       "disp yes\n",
                       {"-high", "8"}, &echoed),
            "");
  // The echo follows the option table, not the file; the unknown key zzz is not echoed, while
  // unconvertible values are.
  EXPECT_EQ(echoed,
            "disp = yes\ndim = abc\nfunc = 0\nstep = 3\nexpr = x1*x2\nhigh = seven\nlow = -5\n");
  // The unconvertible "abc" leaves the default dimension.
  EXPECT_EQ(Func::dim, 2);
  EXPECT_EQ(Vespra::stepgen, 3);
  // The command line's -high 8 replaces the file's unconvertible value.
  EXPECT_EQ(Func::highbound, 8.0);
  EXPECT_EQ(Func::lowbound, -5.0);
  // 8 - (-5) = 13.
  EXPECT_EQ(Func::bound_width, 13.0);
  // Only "true" turns the display on; "yes" does not.
  EXPECT_FALSE(Func::disp_active);
  // func 0 evaluates expr: 2 * 3 = 6.
  EXPECT_EQ(Func::f_x({2.0, 3.0}), 6.0);
  // An absent key writes nothing; the defaults stay.
  ASSERT_EQ(run_vespra("", {}, &echoed), "");
  EXPECT_EQ(echoed, "");
  // Each start-up begins from fresh cells, so the earlier run's step 3 does not carry over.
  EXPECT_EQ(Vespra::stepgen, 100);
  EXPECT_EQ(Func::func, 1);
  // The echo comes before the usage text of a help request.
  ASSERT_EQ(run_vespra("step 7\n", {"-help"}, &echoed), "exit 0");
  // The echo is written before the usage text and the exit.
  EXPECT_EQ(echoed, "step = 7\n");
}

TEST(VespraStartup, DisplayOnlyInTwoDimensions) {
  // The display needs the exact word "true" and dim 2; a third dimension turns it off.
  const struct { std::string cfg; std::vector<const char*> args; bool active; } cases[] = {
      {"disp true\n", {}, true},
      {"", {"-disp"}, true},
      {"disp True\n", {}, false},
      {"disp true\n", {"-dim", "3"}, false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(run_vespra(c.cfg, c.args), "");
    EXPECT_EQ(Func::disp_active, c.active) << c.cfg;
  }
}

TEST(VespraStartup, HelpShowsTheOptionTable) {
  // The step row sits between func and expr, as in the settings table.
  EXPECT_EQ(startup_testing::help_text(Vespra::start_up, "vespra", settings_file("")),
            Copyleft::usage_header + "\n"
            "  -disp : set disp to true (default false; usable only with dim=2)\n"
            "  -dim dim : set dimension to dim (default 2)\n"
            "  -func f : set func number to f (default 1, 0 to use value of expr)\n"
            "  -step num : set stepgen to num (default 100)\n"
            "  -expr s : set expression to s (default:\"sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.)\"\n"
            "  -high high : set highbound to high (default 20)\n"
            "  -low high : set lowbound to low (default -20)\n"
            "  -help  Display this list of options\n"
            "  --help  Display this list of options\n");
}

TEST(VespraStartup, SelectorUsesTheFitnessFormOfSchwefel) {
  const Func::point_function functions[] = {Func::griewank_x, Func::ackley_x,
                                            Func::rastrigin_x, Func::schwefel_fitness_x,
                                            Func::micha_x, Func::helice_x};
  const point p = {1.5, -2.25};
  for (long selector = 1; selector <= 12; ++selector) {
    const std::string arg = std::to_string(selector);
    ASSERT_EQ(run_vespra("", {"-func", arg.c_str()}), "");
    // Selectors pair up: odd is the plain function, even its rotated form, so selector 8 gives
    // index 3, the rotated Schwefel fitness.
    const Func::point_function& f = functions[(selector - 1) / 2];
    EXPECT_EQ(Func::f_x(p), selector % 2 ? f(p) : Rotate::rotated_F(Func::rot_matrix, f)(p))
        << selector;
  }
  ASSERT_EQ(run_vespra("", {"-func", "7"}), "");
  // Selector 7 is the unrotated Schwefel fitness, here at the origin in dimension 2.
  EXPECT_EQ(Func::f_x({0.0, 0.0}), 1.0 / (1.0 + 2 * 418.9829));
}

// Without a window, a mark that would be drawn fails, and one outside the
// window draws nothing at all.
TEST(VespraDisplay, MarksOnlyPointsInsideTheWindow) {
  // The box [-10, 10] fixes the window; no window is opened.
  ASSERT_EQ(run_vespra("", {"-low", "-10", "-high", "10"}), "");
  // highbound itself, values below lowbound and NaN fall outside, so nothing is drawn and nothing
  // fails.
  for (const point& outside : {point{10.0, 0.0}, point{0.0, 10.0}, point{-10.5, 0.0},
                               point{0.0, NAN}}) {
    EXPECT_NO_THROW(Vespra::display(outside)) << outside[0] << " " << outside[1];
  }
  for (const point& inside : {point{-10.0, 0.0}, point{9.99, 9.99}}) {
    // lowbound itself lies inside, so the mark is drawn and fails without a window.
    EXPECT_THROW(Vespra::display(inside), Graphic_failure);
  }
}

}  // namespace
