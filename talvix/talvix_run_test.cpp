// Runs the talvix program whole, each case in its own directory with its own
// func.cfg, and checks its standard output, standard error and exit status.
// Every case is a test of its own, so that the runs (each pauses one second
// after the banner) can go in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "objective/copyleft.hpp"
#include "platform/testing/program_run.hpp"
#include "platform/testing/refusals.hpp"

namespace {

using testing_run::program_run;

const std::string banner = Copyleft::banner(Copyleft::program_word::talvix);

// A fast run: the root box is already narrower than the default precisionx.
const std::string tiny_box = "low 0\nhigh 0.1\n";

program_run talvix(const std::vector<std::string>& args,
                   const std::optional<std::string>& func_cfg) {
  return testing_run::run_in_fresh_directory(TALVIX_BINARY, args, func_cfg);
}

using testing_run::failure;

// 2^32 as a power, where an integer literal holds it; on i386, whose
// integers stop below 2^31, the largest even one.
const std::string huge_exponent = sizeof(long) >= 8 ? "4294967296" : "2147483646";

// Built on first use: the header is a global of another file.
std::string usage() {
  return Copyleft::usage_header + "\n" +
         "  -disp : set disp to true (default false; usable only with dim=2)\n"
         "  -dim dim : set dimension to dim (default 2)\n"
         "  -func f : set func number to f (default 1, 0 to use value of expr)\n"
         "  -expr s : set expression to s "
         "(default:\"sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.)\"\n"
         "  -precx precx : set precision for x (default 0.2)\n"
         "  -precfx precfx : set precision for fx (default 0.001)\n"
         "  -high high : set highbound to high (default 20)\n"
         "  -low high : set lowbound to low (default -20)\n"
         "  -help  Display this list of options\n"
         "  --help  Display this list of options\n";
}

// ---- start-up failures: only the banner on standard output -----------------

using testing_run::Refused;
using testing_run::refused_case;
using namespace testing_run::refusal;
const std::string helice_check = failure("Failure(\"helice needs dim>=2\")");

TEST_P(Refused, PrintsOnlyTheBannerAndTheFailure) {
  const refused_case& c = GetParam();
  testing_run::expect_refused(c, talvix(c.args, c.func_cfg), banner,
                              testing_run::ends_with_usage(usage()));
}

// In the order of the checks; where it can, a case also breaks a later check.
INSTANTIATE_TEST_SUITE_P(
    Talvix, Refused,
    testing::Values(
        refused_case{"NoFuncCfg", std::nullopt, {"-dim", "0"}, no_cfg},
        refused_case{"NoFuncCfgEvenForHelp", std::nullopt, {"-help"}, no_cfg},
        refused_case{"UnknownOption", "", {"-dim", "0", "-zzz"}, usage_error},
        refused_case{"NegativeNumberAlone", "", {"-5"}, usage_error},
        refused_case{"MissingValue", "", {"-low", "0", "-dim"}, usage_error},
        refused_case{"IntegerNotConverted", "", {"-dim", "3.5"}, usage_error},
        refused_case{"DoubleNotConverted", "", {"-precx", "1e"}, usage_error},
        refused_case{"DimZero", "", {"-dim", "0", "-low", "5", "-high", "5"}, dim_check},
        refused_case{"DimNegativeFromFile", "dim -3\n", {}, dim_check},
        refused_case{"EqualBounds",
                     "",
                     {"-low", "5", "-high", "5", "-func", "0", "-expr", "x1+"},
                     bounds_check},
        refused_case{"BoundsReversedInFile", "low 6\nhigh 5\n", {}, bounds_check},
        refused_case{"InfiniteBounds",
                     "",
                     {"-low", "-inf", "-high", "inf", "-func", "0", "-expr", "x1+"},
                     finite_check},
        refused_case{"NanBound", "", {"-low", "nan"}, finite_check},
        refused_case{"NanBoundInFile", "high nan\n", {}, finite_check},
        refused_case{"DimTooLargeForMemory", "", {"-dim", "100000"}, memory_check},
        refused_case{"LargestDim",
                     "",
                     {"-dim", std::to_string(std::numeric_limits<long>::max())},
                     memory_check},
        refused_case{"MalformedFormula", "", {"-func", "0", "-expr", "x1+"}, parse_error},
        refused_case{"FormulaCutAtBlank", "func 0\nexpr = sum(1, n, xi^2)\n", {}, parse_error},
        refused_case{"SelectorBeyondCatalogue", "", {"-func", "13", "-expr", "x1+"}, no_selector},
        refused_case{"NegativeSelector", "", {"-func", "-1"}, no_selector},
        refused_case{"HeliceInOneDimension", "", {"-func", "11", "-dim", "1"}, helice_check},
        refused_case{
            "RotatedHeliceInOneDimension", "", {"-func", "12", "-dim", "1"}, helice_check}),
    testing_run::case_name());

TEST(Talvix, HelpPrintsTheUsageAfterTheBanner) {
  program_run run = talvix({"-help"}, "");
  EXPECT_EQ(run.out, banner + usage());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// ---- standard output that cannot be written ---------------------------------

// The first report, the banner, already fails to reach standard output: the
// run ends there with the failed write's report instead of passing for done.
TEST(Talvix, UnwritableStandardOutputEndsTheRunWithStatusTwo) {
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
    program_run run = testing_run::run_in_fresh_directory(TALVIX_BINARY, c.args, tiny_box, c.output);
    EXPECT_EQ(run.err, failure("Sys_error(\"standard output: " + c.reason + "\")"));
    EXPECT_EQ(run.status, 2);
  }
}

// ---- settings: the parameters line of runs that end at once ----------------

struct settings_case {
  const char* name;
  std::string func_cfg;
  std::vector<std::string> args;
  std::string parameters;
};
void PrintTo(const settings_case& c, std::ostream* os) { *os << c.name; }

class Settings : public testing::TestWithParam<settings_case> {};

TEST_P(Settings, ShowInTheParametersLine) {
  const settings_case& c = GetParam();
  program_run run = talvix(c.args, c.func_cfg);
  EXPECT_EQ(run.out.substr(0, banner.size() + c.parameters.size() + 2),
            banner + c.parameters + "\n\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

const std::string tiny =
    " highbound=0.100000 lowbound=0.000000 precisionx=0.200000 precisionfx=0.001000";

INSTANTIATE_TEST_SUITE_P(
    Talvix, Settings,
    testing::Values(
        settings_case{"Blanks", tiny_box + "dim 3\n", {}, "dim=3" + tiny},
        settings_case{"EqualSigns", tiny_box + "  dim==3 anything\n", {}, "dim=3" + tiny},
        settings_case{"LastLineWins", tiny_box + "dim = 3\ndim 4", {}, "dim=4" + tiny},
        settings_case{
            "NotConvertedKeepsDefault", tiny_box + "dim +3\nprecfx 0.5x\n", {}, "dim=2" + tiny},
        settings_case{"CommentLikeLine", tiny_box + "# dim 3\ndisp\n", {}, "dim=2" + tiny},
        settings_case{
            "CarriageReturns", "dim 3\r\nlow 7\r\n", {"-low", "0", "-high", "0.1"}, "dim=2" + tiny},
        settings_case{
            "ExponentAndUnderscores",
            "precx 1e-3\nprecfx 1_0\nlow 0\nhigh 0.1\n",
            {},
            "dim=2 highbound=0.100000 lowbound=0.000000 precisionx=0.001000 precisionfx=10.000000"},
        settings_case{
            "CommandLineWins", tiny_box + "dim 3\n", {"-dim", "5", "-dim", "4"}, "dim=4" + tiny},
        settings_case{"NegativeValueAfterOption",
                      "",
                      {"-low", "-30", "-high", "-29.95", "extra"},
                      "dim=2 highbound=-29.950000 lowbound=-30.000000 precisionx=0.200000 "
                      "precisionfx=0.001000"},
        settings_case{
            "DisplayNeedsTwoDimensions", tiny_box, {"-disp", "-dim", "3"}, "dim=3" + tiny},
        settings_case{"DisplayNeedsExactlyTrue", tiny_box + "disp True\n", {}, "dim=2" + tiny}),
    testing_run::case_name());

TEST(Talvix, DisplayIsOpenedWhenAskedForInTwoDimensions) {
  for (auto [func_cfg, args] :
       {std::pair<std::string, std::vector<std::string>>{tiny_box + "disp true\n", {}},
        {tiny_box, {"-disp"}}}) {
    program_run run = talvix(args, func_cfg);
    EXPECT_EQ(run.out, banner + "dim=2" + tiny + "\n\n");
    EXPECT_TRUE(run.err.starts_with("Fatal error: exception Graphic_failure(")) << run.err;
    EXPECT_EQ(run.status, 2);
  }
}

// ---- whole searches ---------------------------------------------------------

struct report {
  std::vector<double> point;
  double low, high, value;
};

// Reads the improvement reports and the final report that follow the
// parameters line and its empty line.
std::vector<report> reports_of(const std::string& out, size_t dim) {
  std::vector<report> found;
  std::istringstream lines(out);
  std::string box_line, point_line;
  while (std::getline(lines, box_line)) {
    // The box line: "[a, b] [c, d]  = [low, high] ".
    const size_t enclosure_at = box_line.find("]  = [");
    if (box_line.empty() || box_line[0] != '[' || enclosure_at == std::string::npos ||
        !box_line.ends_with("] "))
      continue;
    report r;
    std::istringstream enclosure(box_line.substr(enclosure_at + 6));
    char comma = 0;
    enclosure >> r.low >> comma >> r.high;
    EXPECT_EQ(comma, ',') << box_line;
    std::getline(lines, point_line);
    std::istringstream words(point_line);
    for (size_t i = 0; i < dim; ++i) r.point.push_back(0), words >> r.point.back();
    std::string equals;
    words >> equals >> r.value;
    EXPECT_EQ(equals, "=") << point_line;
    found.push_back(r);
  }
  return found;
}

struct search_case {
  const char* name;
  std::string func_cfg;
  std::vector<std::string> args;
  std::string parameters;
  size_t dim;
  size_t least_improvements;
};
void PrintTo(const search_case& c, std::ostream* os) { *os << c.name; }

class Search : public testing::TestWithParam<search_case> {};

TEST_P(Search, ReportsRisingImprovementsAndAFinalEnclosure) {
  const search_case& c = GetParam();
  program_run run = talvix(c.args, c.func_cfg);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with(banner + c.parameters + "\n\n")) << run.out;
  std::vector<report> reports = reports_of(run.out, c.dim);
  ASSERT_GE(reports.size(), c.least_improvements + 1);
  for (size_t i = 1; i + 1 < reports.size(); ++i) EXPECT_LT(reports[i - 1].value, reports[i].value);
  const report& final = reports.back();
  EXPECT_LE(final.low, final.value);
  EXPECT_GE(final.high, final.value);
  if (reports.size() > 1) {
    // The final record is the last improvement, printed again.
    const report& last = reports[reports.size() - 2];
    EXPECT_EQ(last.point, final.point);
    EXPECT_EQ(last.value, final.value);
  }
  EXPECT_TRUE(run.out.ends_with("\n") && !run.out.ends_with("\n\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Talvix, Search,
    testing::Values(
        search_case{"Default",
                    "",
                    {},
                    "dim=2 highbound=20.000000 lowbound=-20.000000 precisionx=0.200000 "
                    "precisionfx=0.001000",
                    2,
                    0},
        search_case{
            "ShiftedBox",
            "",
            {"-low", "-3", "-high", "5"},
            "dim=2 highbound=5.000000 lowbound=-3.000000 precisionx=0.200000 precisionfx=0.001000",
            2,
            2},
        search_case{
            "Ackley",
            "",
            {"-func", "3", "-low", "-3", "-high", "5"},
            "dim=2 highbound=5.000000 lowbound=-3.000000 precisionx=0.200000 precisionfx=0.001000",
            2,
            2},
        search_case{"FormulaInOneDimension",
                    "func 0\nexpr 0.-(x1-1.3)^2\n",
                    {"-dim", "1", "-precx", "0.001"},
                    "dim=1 highbound=20.000000 lowbound=-20.000000 precisionx=0.001000 "
                    "precisionfx=0.001000",
                    1,
                    3}),
    testing_run::case_name());

// A power of 2^32 at every midpoint: the products settle (at +inf beyond 4,
// at 0 or the smallest subnormals inside) long before the exponent runs
// out, so the run ends. The midpoint 9 gives 1 - inf, the midpoint 3 gives
// 1 - 0.75^(2^32) = 1, which nothing can beat.
TEST(Talvix, HugeIntegerPowerEnds) {
  const program_run run = talvix(
      {"-dim", "1", "-func", "0", "-expr", "1.-(x1/4.)^" + huge_exponent, "-low", "-3", "-high", "21"},
      "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string improvement = "[-3.000000, 9.000000]  = [-inf, 1.000000] \n3.000000  = 1.000000\n";
  EXPECT_EQ(run.out, banner +
                         "dim=1 highbound=21.000000 lowbound=-3.000000 precisionx=0.200000 "
                         "precisionfx=0.001000\n\n" +
                         improvement + "\n" + improvement);
}

}  // namespace
