// talvix's start-up in the process: its eight settings from the defaults,
// func.cfg and the command line, the published values with the root box and
// the box objective, and the failures in the order they can occur.
#include "talvix/func_talvix.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "objective/copyleft.hpp"
#include "objective/rotate.hpp"
#include "objective/rotate_interval.hpp"
#include "objective/settings_file_support.hpp"
#include "objective/startup_test_support.hpp"
#include "objective/testfunctions.hpp"
#include "objective/testfunctions_interval.hpp"
#include "platform/failure.hpp"

namespace {

using startup_testing::failure;

// How the start-up of talvix ends (see startup_testing::ending).
std::string run_talvix(const std::string& cfg, std::vector<const char*> args,
                       const std::string& file = "") {
  // An empty file argument writes cfg as the settings file. A non-empty one is used as the path as
  // it stands, which lets a test name a file that does not exist.
  return startup_testing::run(Talvix::start_talvix, "talvix", file.empty() ? settings_file(cfg) : file,
                              std::move(args))
      .ends;
}

}  // namespace

// Each case breaks an earlier check and, where it can, a later one as well, so the ending shows
// which check runs first. Help ends the run before any check, and usage errors end with exit 2
// before the value checks. Then come dim, the bound order, finiteness, the width, memory, parsing
// and the selector. For the width, 2^1023 - (-2^1023) overflows to infinity. By contrast, 2^1022
// plus the double just under 2^1023 stays finite and passes. The last case shows that a malformed
// expr is never parsed unless func is 0, and that an extra plain argument is accepted.
TEST(TalvixStartup, FailuresComeInTheirOrder) {
  struct Case { std::string cfg; std::vector<const char*> args; std::string ends; };
  const Case cases[] = {
      {"", {"-help", "-dim", "0"}, "exit 0"},
      {"", {"-dim", "0", "-5"}, "exit 2"},
      {"", {"-dim"}, "exit 2"},
      {"", {"-dim", "three"}, "exit 2"},
      {"", {"-precx", "0.1.2"}, "exit 2"},
      {"dim 0\n", {"-low", "6", "-high", "5", "-func", "13"}, failure("dim>=1")},
      {"", {"-dim", "-3"}, failure("dim>=1")},
      {"", {"-low", "5", "-high", "5", "-func", "0", "-expr", "sum(("}, failure("lowbound<=highbound")},
      {"low 6\nhigh 5\n", {}, failure("lowbound<=highbound")},
      {"", {"-low", "inf", "-high", "inf"}, failure("lowbound<=highbound")},
      {"", {"-low", "-inf", "-high", "inf", "-func", "0", "-expr", "sum(("},
       failure("lowbound and highbound finite")},
      {"", {"-high", "inf"}, failure("lowbound and highbound finite")},
      {"", {"-low", "-infinity"}, failure("lowbound and highbound finite")},
      {"low nan\n", {"-func", "13"}, failure("lowbound and highbound finite")},
      {"", {"-high", "-nan", "-low", "-30"}, failure("lowbound and highbound finite")},
      {"", {"-dim", "100000", "-low", "nan"}, failure("lowbound and highbound finite")},
      {"", {"-dim", "100000", "-low", "-1e308", "-high", "1e308"}, failure("highbound-lowbound finite")},
      {"high 0x1p1023\n", {"-low", "-0x1p1023"}, failure("highbound-lowbound finite")},
      {"", {"-low", "-0x1p1022", "-high", "0x1.fffffffffffffp1022"}, ""},
      {"dim 100000\n", {"-func", "0", "-expr", "sum(("}, failure("dim too large for memory")},
      {"", {"-dim", "100000000", "-func", "13"}, failure("dim too large for memory")},
      {"", {"-func", "0", "-expr", "sum((", "-func", "0"}, "Fatal error: exception Parse_error"},
      {"", {"-func", "13"}, failure("Undefined function selector")},
      {"", {"-func", "-1", "-dim", "1"}, failure("Undefined function selector")},
      {"", {"-func", "11", "-dim", "1"}, failure("helice needs dim>=2")},
      {"", {"-func", "12", "-dim", "1"}, failure("helice needs dim>=2")},
      {"", {"-func", "1", "-expr", "sum((", "extra"}, ""},
  };
  // The streamed cfg and argument count identify the failing case.
  for (const Case& c : cases) EXPECT_EQ(run_talvix(c.cfg, c.args), c.ends) << c.cfg << c.args.size();
  // The settings file is read even when only help is asked for, so a missing file ends the run
  // with its Sys_error.
  EXPECT_EQ(run_talvix("", {"-help"}, "no_such_dir_for_startup/func.cfg"),
            "Fatal error: exception Sys_error(\"no_such_dir_for_startup/func.cfg: No such file or directory\")");
}

TEST(TalvixStartup, PublishesSettingsFromDefaultsFileAndCommandLine) {
  struct Expected { long dim; double low, high, precx, precfx; bool disp; };
  struct Case { std::string cfg; std::vector<const char*> args; Expected e; };
  // Each case shows one rule. The command line overrides the file, and a later occurrence
  // overrides an earlier one (-dim 5 then -dim 1 gives 1). Underscores in numbers are skipped (1_0
  // is 10). Only the exact word true sets disp from the file, but -disp sets it regardless of the
  // file. The display stays off unless dim is 2.
  const Case cases[] = {
      {"", {}, {2, -20.0, 20.0, 0.2, 0.001, false}},
      {"dim 3\nprecx 1e-3\nprecfx 1_0\n", {"-dim", "4"}, {4, -20.0, 20.0, 0.001, 10.0, false}},
      {"dim 3\r\nlow = -5\n", {"-low", "-30", "-dim", "5", "-dim", "1"}, {1, -30.0, 20.0, 0.2, 0.001, false}},
      {"disp true\n", {}, {2, -20.0, 20.0, 0.2, 0.001, true}},
      {"disp True\n", {}, {2, -20.0, 20.0, 0.2, 0.001, false}},
      {"disp no\n", {"-disp"}, {2, -20.0, 20.0, 0.2, 0.001, true}},
      {"", {"-disp", "-dim", "3"}, {3, -20.0, 20.0, 0.2, 0.001, false}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run_talvix(c.cfg, c.args), "") << c.cfg;
    EXPECT_EQ(Func::dim, c.e.dim);
    EXPECT_EQ(Func::lowbound, c.e.low);
    EXPECT_EQ(Func::highbound, c.e.high);
    // bound_width is derived as highbound - lowbound, e.g. 20 - (-20) = 40 by default.
    EXPECT_EQ(Func::bound_width, c.e.high - c.e.low);
    EXPECT_EQ(Talvix::precisionx, c.e.precx);
    EXPECT_EQ(Talvix::precisionfx, c.e.precfx);
    EXPECT_EQ(Func::disp_active, c.e.disp);
    // func keeps its default 1 in all of these cases.
    EXPECT_EQ(Func::func, 1);
    EXPECT_EQ(Func::pi, std::acos(-1.0));
    // The root box has one side per dimension, each equal to [lowbound, highbound].
    ASSERT_EQ(Talvix::initial_box.size(), static_cast<std::size_t>(c.e.dim));
    for (const Interval::interval& side : Talvix::initial_box) {
      EXPECT_EQ(side.low, c.e.low);
      EXPECT_EQ(side.high, c.e.high);
    }
    // The rotation matrix is sized to dim, one row per dimension.
    ASSERT_EQ(Func::rot_matrix.size(), static_cast<std::size_t>(c.e.dim));
  }
}

TEST(TalvixStartup, SelectorPicksTheFunctionAndItsRotation) {
  const Func::point_function points[] = {Func::griewank_x, Func::ackley_x, Func::rastrigin_x,
                                         Func::schwefel_x, Func::micha_x, Func::helice_x};
  const Func::box_function boxes[] = {Func::griewank_X, Func::ackley_X, Func::rastrigin_X,
                                      Func::schwefel_X, Func::micha_X, Func::helice_X};
  const point p = {1.5, -2.25};
  const Interval::box b = {{1.0, 2.0}, {-3.0, -2.0}};
  for (long selector = 1; selector <= 12; ++selector) {
    const std::string arg = std::to_string(selector);
    ASSERT_EQ(run_talvix("", {"-func", arg.c_str()}), "");
    // Selectors pair up over the catalogue: k = (selector - 1) / 2, and even selectors are
    // rotated. So 3 is plain ackley, 4 is rotated ackley, and 11 and 12 are helice.
    const std::size_t k = static_cast<std::size_t>((selector - 1) / 2);
    const bool rotated = selector % 2 == 0;
    const double fx = rotated ? Rotate::rotated_F(Func::rot_matrix, points[k])(p) : points[k](p);
    const Interval::interval fX = rotated ? Rotate::rotated_I(Func::rot_matrix, boxes[k])(b) : boxes[k](b);
    // The point and box objectives must both match the same choice exactly, rotation included.
    EXPECT_EQ(Func::f_x(p), fx) << selector;
    EXPECT_EQ(Talvix::f_X(b).low, fX.low) << selector;
    EXPECT_EQ(Talvix::f_X(b).high, fX.high) << selector;
  }
  // 0 takes the formula, on points and on boxes.
  ASSERT_EQ(run_talvix("func 0\nexpr x1*x2\n", {}), "");
  EXPECT_EQ(Func::f_x(p), 1.5 * -2.25);
  EXPECT_LE(Talvix::f_X(b).low, -6.0);
  EXPECT_GE(Talvix::f_X(b).high, -2.0);
}

// The rows appear in table order, with precx and precfx between expr and high, followed by the two
// help options.
TEST(TalvixStartup, HelpShowsTheOptionTable) {
  EXPECT_EQ(startup_testing::help_text(Talvix::start_talvix, "talvix", settings_file("")),
            Copyleft::usage_header + "\n"
            "  -disp : set disp to true (default false; usable only with dim=2)\n"
            "  -dim dim : set dimension to dim (default 2)\n"
            "  -func f : set func number to f (default 1, 0 to use value of expr)\n"
            "  -expr s : set expression to s (default:\"sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.)\"\n"
            "  -precx precx : set precision for x (default 0.2)\n"
            "  -precfx precfx : set precision for fx (default 0.001)\n"
            "  -high high : set highbound to high (default 20)\n"
            "  -low high : set lowbound to low (default -20)\n"
            "  -help  Display this list of options\n"
            "  --help  Display this list of options\n");
}
