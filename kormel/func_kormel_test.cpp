// kormel's start-up in the process: its ten settings from the defaults,
// func.cfg and the command line, silent lookups, the published values and
// the objective, and the failures in the order they can occur.
#include "kormel/func_kormel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "objective/copyleft.hpp"
#include "objective/rotate.hpp"
#include "objective/settings_file_support.hpp"
#include "objective/startup_test_support.hpp"
#include "objective/testfunctions.hpp"
#include "platform/failure.hpp"

namespace {

// Runs the start-up of kormel; returns "" on success, else how the run ends:
// the fatal-error report, or "exit <status>" for a help request or a
// command-line error. `printed` receives standard output.
std::string run_kormel(const std::string& cfg, std::vector<const char*> args,
                       std::string* printed = nullptr) {
  // The start-up runs under startup_testing::run, which yields what it printed (out) and how it
  // ended (ends).
  const startup_testing::ending r =
      startup_testing::run(Kormel::start_kormel, "kormel", settings_file(cfg), std::move(args));
  if (printed) *printed = r.out;
  return r.ends;
}

using startup_testing::failure;

// The values the start-up leaves in the globals of Func and Kormel, read back after each
// successful run.
struct published {
  long dim;
  double high, low, precision, alpha;
  long iterations, seed, func;
  bool disp_active;
};

TEST(KormelStartup, PublishesTheTenSettingsSilently) {
  // The cases show that file keys other than those in the table (iteration, precision) are
  // ignored; that the command line overrides the file (iterations 7, then -iteration 9 gives 9);
  // that hex, hex-float and digit-separated values convert (0x10 is 16, 0x1p-3 is 0.125, 1_000 is
  // 1000); that unconvertible file values (seed 2.5, iterations ten) leave the defaults silently;
  // and that disp stays off with dim 3.
  const struct {
    std::string cfg;
    std::vector<const char*> args;
    published e;
  } cases[] = {
      {"", {}, {2, 20.0, -20.0, 0.001, 0.5, 10000, 0, 1, false}},
      // The key of the limit is plural, its option singular; precx sets
      // the precision.
      {"iterations 7\nprecx 1e-6\nalpha 0x1p-3\nseed -4\n", {},
       {2, 20.0, -20.0, 1e-6, 0.125, 7, -4, 1, false}},
      {"iteration 7\nprecision 0.5\n", {}, {2, 20.0, -20.0, 0.001, 0.5, 10000, 0, 1, false}},
      {"iterations 7\n", {"-iteration", "9", "-precx", "-2", "-alpha", "0"},
       {2, 20.0, -20.0, -2.0, 0.0, 9, 0, 1, false}},
      // No condition on the method's settings.
      {"", {"-iteration", "-5", "-seed", "0x10", "-alpha", "-1e300"},
       {2, 20.0, -20.0, 0.001, -1e300, -5, 16, 1, false}},
      {"dim 3\nhigh 5\nlow -1\nfunc 3\ndisp true\n", {"-seed", "1_000"},
       {3, 5.0, -1.0, 0.001, 0.5, 10000, 1000, 3, false}},
      {"disp true\n", {}, {2, 20.0, -20.0, 0.001, 0.5, 10000, 0, 1, true}},
      {"seed 2.5\niterations ten\n", {"-disp"}, {2, 20.0, -20.0, 0.001, 0.5, 10000, 0, 1, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cfg);
    std::string printed;
    // A successful start-up prints nothing: neither the lookups nor the ignored keys produce
    // output.
    ASSERT_EQ(run_kormel(c.cfg, c.args, &printed), "");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(Func::dim, c.e.dim);
    EXPECT_EQ(Func::highbound, c.e.high);
    EXPECT_EQ(Func::lowbound, c.e.low);
    // bound_width is derived from the bounds: with high 5 and low -1 it is 6.
    EXPECT_EQ(Func::bound_width, c.e.high - c.e.low);
    EXPECT_EQ(Kormel::precision, c.e.precision);
    EXPECT_EQ(Kormel::alpha, c.e.alpha);
    EXPECT_EQ(Kormel::iterations, c.e.iterations);
    EXPECT_EQ(Kormel::seed, c.e.seed);
    EXPECT_EQ(Func::func, c.e.func);
    EXPECT_EQ(Func::disp_active, c.e.disp_active);
    // The rotation matrix has one row per dimension: 2 by default, 3 in the dim 3 case.
    EXPECT_EQ(Func::rot_matrix.size(), static_cast<std::size_t>(c.e.dim));
  }
  // Infinities and NaN convert like any double.
  ASSERT_EQ(run_kormel("precx nan\n", {"-alpha", "inf"}), "");
  // NaN is checked with isnan because it never compares equal, so EXPECT_EQ would fail.
  EXPECT_TRUE(std::isnan(Kormel::precision));
  EXPECT_EQ(Kormel::alpha, std::numeric_limits<double>::infinity());
}

// Selectors 1 to 12 pick six functions in pairs: odd means plain, even means rotated by the matrix
// of that run; selector 4 gives plain[(4 - 1) / 2], Ackley, rotated.
TEST(KormelStartup, SelectorPicksTheTestFunctionsOnPoints) {
  const Func::point_function plain[] = {Func::griewank_x, Func::ackley_x, Func::rastrigin_x,
                                        Func::schwefel_x, Func::micha_x, Func::helice_x};
  const point p = {1.5, -2.25};
  for (long selector = 1; selector <= 12; ++selector) {
    const std::string arg = std::to_string(selector);
    ASSERT_EQ(run_kormel("", {"-func", arg.c_str()}), "");
    const auto& f = plain[(selector - 1) / 2];
    // rot_matrix is read after the run, so the expected value uses the matrix that run drew.
    const double expected = selector % 2 == 1 ? f(p) : Rotate::rotated_F(Func::rot_matrix, f)(p);
    EXPECT_EQ(Func::f_x(p), expected) << selector;
  }
  // Selector 0 evaluates expr: x1*x2 at (1.5, -2.25) is -3.375.
  ASSERT_EQ(run_kormel("func 0\nexpr x1*x2\n", {}), "");
  EXPECT_EQ(Func::f_x(p), 1.5 * -2.25);
}

// Each case stops at its first failing check, though it also breaks later ones: help comes before
// the usage errors (exit 2, including the plural -iterations option), then dim, bounds order,
// finiteness, memory, parsing and the selector; with func 1 the broken expr is never parsed and a
// trailing stray argument is ignored.
TEST(KormelStartup, FailuresComeInTheirOrder) {
  const struct {
    std::string cfg;
    std::vector<const char*> args;
    std::string ends;
  } cases[] = {
      {"", {"-help", "-dim", "0"}, "exit 0"},
      {"", {"-dim", "0", "-iterations", "5"}, "exit 2"},
      {"", {"-iteration"}, "exit 2"},
      {"", {"-iteration", "1.5"}, "exit 2"},
      {"", {"-alpha", "half"}, "exit 2"},
      {"", {"-seed", "+1"}, "exit 2"},
      {"dim 0\n", {"-low", "6", "-high", "5", "-func", "13"}, failure("dim>=1")},
      {"", {"-low", "5", "-high", "5", "-func", "0", "-expr", "sum(("},
       failure("lowbound<=highbound")},
      {"", {"-high", "inf", "-func", "0", "-expr", "sum(("}, failure("lowbound and highbound finite")},
      {"low nan\n", {"-func", "13"}, failure("lowbound and highbound finite")},
      {"", {"-dim", "100000", "-low", "nan"}, failure("lowbound and highbound finite")},
      {"dim 100000\n", {"-func", "0", "-expr", "sum(("}, failure("dim too large for memory")},
      {"", {"-func", "0", "-expr", "sum((", "-func", "0"}, "Fatal error: exception Parse_error"},
      {"", {"-func", "13"}, failure("Undefined function selector")},
      {"", {"-func", "-1", "-dim", "1"}, failure("Undefined function selector")},
      {"", {"-func", "1", "-expr", "sum((", "extra"}, ""},
  };
  // The file text and the argument count name the case in a failure message.
  for (const auto& c : cases) EXPECT_EQ(run_kormel(c.cfg, c.args), c.ends) << c.cfg << c.args.size();
}

// The help text follows the table's row order, with the singular option of the limit and the
// default of every setting.
TEST(KormelStartup, HelpShowsTheOptionTable) {
  EXPECT_EQ(startup_testing::help_text(Kormel::start_kormel, "kormel", settings_file("")),
            Copyleft::usage_header + "\n"
            "  -disp : set disp to true (default false; usable only with dim=2)\n"
            "  -dim dim : set dimension to dim (default 2)\n"
            "  -func f : set func number to f (default 1, 0 to use value of expr)\n"
            "  -expr s : set expression to s (default:\"sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.)\"\n"
            "  -precx precx : set precision for x (default 0.001)\n"
            "  -alpha alpha : set alpha (default 0.5)\n"
            "  -iteration iterations : set max number of iterations (default 10000)\n"
            "  -seed seed : set seed (default 0)\n"
            "  -high high : set highbound to high (default 20)\n"
            "  -low high : set lowbound to low (default -20)\n"
            "  -help  Display this list of options\n"
            "  --help  Display this list of options\n");
}

}  // namespace
