// Runs the kormel program whole, each case in its own directory with its own
// func.cfg, and checks its standard output, standard error and exit status.
// Every case is a test of its own, so that the runs (each pauses one second
// after the banner) can go in parallel.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "objective/copyleft.hpp"
#include "objective/rotate.hpp"
#include "objective/testfunctions.hpp"
#include "platform/random.hpp"
#include "platform/testing/program_run.hpp"
#include "platform/testing/refusals.hpp"

namespace {

using testing_run::program_run;

const std::string banner = Copyleft::banner(Copyleft::program_word::kormel);

program_run kormel(const std::vector<std::string>& args, const std::optional<std::string>& func_cfg = "") {
  return testing_run::run_in_fresh_directory(KORMEL_BINARY, args, func_cfg);
}

using testing_run::failure;

// 2^32 as a power, where an integer literal holds it; on i386, whose
// integers stop below 2^31, the largest even one.
const std::string huge_exponent = sizeof(long) >= 8 ? "4294967296" : "2147483646";

std::string parameters(const std::string& dim = "2", const std::string& bounds =
                           "highbound=20.000000 lowbound=-20.000000",
                       const std::string& rest =
                           "precision=0.001000 iterations=10000 seed=0 alpha=0.500000") {
  return "dim=" + dim + " " + bounds + " " + rest + "\n\n";
}

// The result after the parameters: the counter line, then the coordinates
// of the best vertex, each followed by a blank, and "=value".
struct result {
  long iterations = -1;
  std::vector<std::string> coordinates;
  std::string value;
};

// Parses what follows `start`; iterations stays -1 when the shape is wrong.
result result_of(const std::string& out, const std::string& start) {
  result r;
  if (!out.starts_with(start)) return r;
  static const std::regex shape(R"(iters=(\d+)\n((?:-?\d+\.\d{6} )+)=(-?(?:\d+\.\d{6}|inf|nan))\n)");
  std::smatch m;
  const std::string rest = out.substr(start.size());
  if (!std::regex_match(rest, m, shape)) return r;
  static const std::regex coordinate(R"(\S+)");
  const std::string list = m[2];
  for (std::sregex_iterator it(list.begin(), list.end(), coordinate), end; it != end; ++it)
    r.coordinates.push_back(it->str());
  r.iterations = std::stol(m[1]);
  r.value = m[3];
  return r;
}

std::string fixed(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}

// ---- start-up failures: only the banner on standard output -----------------

std::string usage() {
  return Copyleft::usage_header + "\n" +
         "  -disp : set disp to true (default false; usable only with dim=2)\n"
         "  -dim dim : set dimension to dim (default 2)\n"
         "  -func f : set func number to f (default 1, 0 to use value of expr)\n"
         "  -expr s : set expression to s "
         "(default:\"sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.)\"\n"
         "  -precx precx : set precision for x (default 0.001)\n"
         "  -alpha alpha : set alpha (default 0.5)\n"
         "  -iteration iterations : set max number of iterations (default 10000)\n"
         "  -seed seed : set seed (default 0)\n"
         "  -high high : set highbound to high (default 20)\n"
         "  -low high : set lowbound to low (default -20)\n"
         "  -help  Display this list of options\n"
         "  --help  Display this list of options\n";
}

using testing_run::Refused;
using testing_run::refused_case;
using namespace testing_run::refusal;

TEST_P(Refused, PrintsOnlyTheBannerAndTheFailure) {
  const refused_case& c = GetParam();
  testing_run::expect_refused(c, kormel(c.args, c.func_cfg), banner,
                              testing_run::ends_with_usage(usage()));
}

// In the order of the checks; where it can, a case also breaks a later check.
INSTANTIATE_TEST_SUITE_P(
    Kormel, Refused,
    testing::Values(
        refused_case{"NoFuncCfg", std::nullopt, {"-iterations", "5"}, no_cfg},
        refused_case{"NoFuncCfgEvenForHelp", std::nullopt, {"-help"}, no_cfg},
        // The key is plural, the option singular.
        refused_case{"PluralOption", "", {"-iterations", "5", "-dim", "0"}, usage_error},
        refused_case{"MissingValue", "", {"-dim", "0", "-alpha"}, usage_error},
        refused_case{"LimitNotConverted", "", {"-iteration", "1e3"}, usage_error},
        refused_case{"DimZero", "", {"-dim", "0", "-low", "5", "-high", "5"}, dim_check},
        refused_case{"BoundsReversedInFile",
                     "low 6\nhigh 5\n",
                     {"-func", "0", "-expr", "x1+"},
                     bounds_check},
        refused_case{"InfiniteBound", "", {"-low", "-inf", "-func", "0", "-expr", "x1+"}, finite_check},
        refused_case{"NotANumberBoundInFile", "high nan\nfunc 13\n", {}, finite_check},
        refused_case{"DimTooLargeForTheRotation", "dim 100000000\n", {"-func", "0", "-expr", "x1+"},
                     memory_check},
        refused_case{"MalformedFormula", "", {"-func", "0", "-expr", "x1+"}, parse_error},
        refused_case{"SelectorBeyondCatalogue", "func 13\n", {}, no_selector}),
    testing_run::case_name());

TEST(Kormel, HelpPrintsTheUsageAfterTheBanner) {
  const program_run run = kormel({"-help"});
  EXPECT_EQ(run.out, banner + usage());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Under an address-space limit of 1 GiB, dim 8500 leaves room for the
// rotation matrix (578 MB) but not for the simplex of 8501 vertices beside it
// (as much again): the run is refused before the matrix is built, so it ends
// at once. The CPU limit ends, as a failure of this test, a run that builds
// the matrix instead (minutes of Gram-Schmidt).
TEST(Kormel, DimWhoseMatrixAndSimplexExceedTheAddressSpaceLimitIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than the limit";
#endif
  const testing_run::resource_limits limits{.address_space = 1ULL << 30, .cpu_seconds = 10};
  const program_run refused = testing_run::run_limited(KORMEL_BINARY, {"-dim", "8500"}, "", limits);
  if (refused.status == testing_run::limit_not_taken) GTEST_SKIP() << "the address-space limit is not taken here";
  EXPECT_EQ(refused.out, banner);
  EXPECT_EQ(refused.err, memory_check);
  EXPECT_EQ(refused.status, 2);

  // A small dim under the same limit runs.
  const program_run small =
      testing_run::run_limited(KORMEL_BINARY, {"-dim", "200", "-iteration", "1"}, "", limits);
  EXPECT_EQ(small.err, "");
  EXPECT_EQ(small.status, 0);
  const result r = result_of(
      small.out, banner + parameters("200", "highbound=20.000000 lowbound=-20.000000",
                                     "precision=0.001000 iterations=1 seed=0 alpha=0.500000"));
  EXPECT_EQ(r.iterations, 1) << small.out;
  EXPECT_EQ(r.coordinates.size(), 200u);
}

// Standard output that refuses the text ends the run with the system's
// reason, the help text included.
TEST(Kormel, UnwritableStandardOutputEndsTheRunWithStatusTwo) {
  using testing_run::output_target;
  const struct {
    output_target output;
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {output_target::full_device, {}, "No space left on device"},
      {output_target::full_device, {"-help"}, "No space left on device"},
      {output_target::closed, {}, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const program_run run = testing_run::run_in_fresh_directory(KORMEL_BINARY, c.args, "", c.output);
    EXPECT_EQ(run.err, failure("Sys_error(\"standard output: " + c.reason + "\")"));
    EXPECT_EQ(run.status, 2);
  }
}

// ---- whole runs ---------------------------------------------------------------

TEST(Kormel, DefaultRunPrintsParametersThenCounterAndBestVertex) {
  const program_run run = kormel({});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  const result r = result_of(run.out, banner + parameters());
  ASSERT_GT(r.iterations, 1) << run.out;
  EXPECT_LT(r.iterations, 10000);
  EXPECT_EQ(r.coordinates.size(), 2u);
  // Griewank in fitness form: 1 / (1 + r) with r >= 0.
  EXPECT_GT(std::stod(r.value), 0.0);
  EXPECT_LE(std::stod(r.value), 1.0);
}

// The start point, drawn after the rotation and the seeding, in the
// program's recipe: u * bound_width + lowbound per coordinate. With alpha 0
// and no step, the printed vertex is the start point itself.
TEST(Kormel, SeedFixesTheStartPointButNotTheRotation) {
  Random::reset();  // the state of a fresh process, in which kormel draws its rotation
  const matrix rotation = Rotate::matrot(2);
  const auto rotated_griewank = Rotate::rotated_F(rotation, Func::griewank_x);
  std::vector<std::string> lines;
  for (long seed : {0L, 1L, 987654321L}) {
    Random::init(seed);
    point x0(2);
    for (double& x : x0) x = Random::float_(1.0) * 40.0 + -20.0;
    const std::string line =
        fixed(x0[0]) + " " + fixed(x0[1]) + " =" + fixed(rotated_griewank(x0)) + "\n";
    const std::string seed_text = std::to_string(seed);
    for (int run_twice = 0; run_twice < 2; ++run_twice) {
      const program_run run =
          kormel({"-func", "2", "-iteration", "1", "-alpha", "0", "-seed", seed_text});
      EXPECT_EQ(run.out, banner +
                             parameters("2", "highbound=20.000000 lowbound=-20.000000",
                                        "precision=0.001000 iterations=1 seed=" + seed_text +
                                            " alpha=0.000000") +
                             "iters=1\n" + line);
    }
    lines.push_back(line);
  }
  EXPECT_NE(lines[0], lines[1]);
  EXPECT_NE(lines[1], lines[2]);
}

struct run_case {
  const char* name;
  std::string func_cfg;
  std::vector<std::string> args;
  std::string parameters;
  long iterations;           // -1: any count above 1 and below the limit
  std::string coordinates;   // "" when not fixed
  std::string value;
};
void PrintTo(const run_case& c, std::ostream* os) { *os << c.name; }

class Run : public testing::TestWithParam<run_case> {};

TEST_P(Run, EndsWithTheExpectedCounterAndVertex) {
  const run_case& c = GetParam();
  const program_run run = kormel(c.args, c.func_cfg);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  const result r = result_of(run.out, banner + c.parameters);
  ASSERT_NE(r.iterations, -1) << run.out;
  if (c.iterations == -1) {
    EXPECT_GT(r.iterations, 1);
  } else {
    EXPECT_EQ(r.iterations, c.iterations);
  }
  if (!c.coordinates.empty()) {
    std::string joined;
    for (const std::string& x : r.coordinates) joined += x + " ";
    EXPECT_EQ(joined, c.coordinates);
    EXPECT_EQ(r.value, c.value);
  }
}

const std::string paraboloid = "func 0\nexpr 0.-(x1-1.)^2-(x2+2.)^2\n";

INSTANTIATE_TEST_SUITE_P(
    Kormel, Run,
    testing::Values(
        // A concave paraboloid: the maximum 0 at (1, -2).
        run_case{"ConvergesOnAParaboloid", paraboloid, {"-precx", "1e-14"}, parameters(
                     "2", "highbound=20.000000 lowbound=-20.000000",
                     "precision=0.000000 iterations=10000 seed=0 alpha=0.500000"),
                 -1, "1.000000 -2.000000 ", "-0.000000"},
        // The plural key counts in func.cfg; one iteration takes no step.
        run_case{"OneIterationTakesNoStep", paraboloid + "iterations 1\n", {"-alpha", "0"},
                 parameters("2", "highbound=20.000000 lowbound=-20.000000",
                            "precision=0.001000 iterations=1 seed=0 alpha=0.000000"),
                 1, "", ""},
        run_case{"AlphaZeroEndsAtOnce", paraboloid, {"-alpha", "0", "-precx", "0"},
                 parameters("2", "highbound=20.000000 lowbound=-20.000000",
                            "precision=0.000000 iterations=10000 seed=0 alpha=0.000000"),
                 1, "", ""},
        run_case{"NegativePrecisionLeavesTheLimit", paraboloid, {"-precx", "-1", "-iteration", "37"},
                 parameters("2", "highbound=20.000000 lowbound=-20.000000",
                            "precision=-1.000000 iterations=37 seed=0 alpha=0.500000"),
                 37, "", ""},
        run_case{"OneDimension", "func 0\nexpr 0.-(x1-3.)^2\ndim 1\n", {"-precx", "1e-14"},
                 parameters("1", "highbound=20.000000 lowbound=-20.000000",
                            "precision=0.000000 iterations=10000 seed=0 alpha=0.500000"),
                 -1, "3.000000 ", "-0.000000"},
        // A power of 2^32 at every vertex ends: its products settle long
        // before the exponent runs out.
        run_case{"HugeIntegerPower", "func 0\nexpr 0.-(x1-1.)^2-(x1/4.)^" + huge_exponent + "\ndim 1\n",
                 {"-precx", "1e-14"},
                 parameters("1", "highbound=20.000000 lowbound=-20.000000",
                            "precision=0.000000 iterations=10000 seed=0 alpha=0.500000"),
                 -1, "1.000000 ", "-0.000000"},
        // The display needs two dimensions: with three it stays off.
        run_case{"DisplayOffInThreeDimensions", "", {"-disp", "-dim", "3", "-low", "-1", "-high", "1"},
                 parameters("3", "highbound=1.000000 lowbound=-1.000000"), -1, "", ""}),
    testing_run::case_name());

// The run with the display in two dimensions opens the window after the
// parameters line; with no display to reach it ends with the failure.
TEST(Kormel, DisplayInTwoDimensionsNeedsTheWindow) {
  const program_run run = kormel({"-disp"});
  EXPECT_EQ(run.out, banner + parameters());
  EXPECT_TRUE(run.err.starts_with("Fatal error: exception Graphic_failure(")) << run.err;
  EXPECT_EQ(run.status, 2);
}

}  // namespace
