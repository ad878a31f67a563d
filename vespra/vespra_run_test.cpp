// Runs the vespra program whole, each case in its own directory with its own
// func.cfg and general.cfg, and checks its standard output, standard error
// and exit status. Every case is a test of its own, so that the runs (each
// pauses one second after the banner) can go in parallel.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "objective/rotate.hpp"
#include "objective/testfunctions.hpp"
#include "platform/random.hpp"
#include "platform/testing/program_run.hpp"
#include "platform/testing/refusals.hpp"

namespace {

using testing_run::named_file;
using testing_run::program_run;

const std::string banner = Copyleft::banner(Copyleft::program_word::vespra);

// The ten keys of general.cfg in the order of their echo, with the values of
// a short run.
struct ga_file {
  std::vector<std::pair<std::string, std::string>> lines = {
      {"pcross", "0.6"},  {"pmut", "0.2"},           {"scaling", "1"},
      {"elitist", "true"}, {"sharing", "0.5"},       {"complex_sharing", "0.0"},
      {"evolutive", "false"}, {"nbgens", "6"},       {"nbelems", "20"},
      {"seed", "3"}};

  ga_file& set(const std::string& key, const std::string& value) {
    for (auto& line : lines)
      if (line.first == key) line.second = value;
    return *this;
  }
  ga_file& drop(const std::string& key) {
    std::erase_if(lines, [&](const auto& line) { return line.first == key; });
    return *this;
  }
  std::string text() const {
    std::string t;
    for (const auto& [key, value] : lines) t += key + " " + value + "\n";
    return t;
  }
  // What read_config echoes on standard error, up to and with `last`.
  std::string echo(const std::string& last = "seed") const {
    std::string e;
    for (const auto& [key, value] : lines) {
      e += key + "=" + value + "\n";
      if (key == last) break;
    }
    return e;
  }
};

program_run vespra(const std::vector<std::string>& args, const std::optional<std::string>& func_cfg,
                   const std::optional<std::string>& general_cfg) {
  std::vector<named_file> files;
  if (func_cfg) files.push_back({"func.cfg", *func_cfg});
  if (general_cfg) files.push_back({"general.cfg", *general_cfg});
  return testing_run::run_in_fresh_directory(VESPRA_BINARY, args, files);
}

using testing_run::failure;

// One reported generation: its number, the best point and value, and the
// cluster counts.
struct generation_report {
  long gen;
  std::vector<double> best;
  double val;
  int nb_bests, nb_clusters;
};

// Reads the reports after `prefix`; fails the test on any other line.
std::vector<generation_report> reports_of(const std::string& out, const std::string& prefix,
                                          std::size_t dim) {
  EXPECT_TRUE(out.starts_with(prefix)) << out;
  std::vector<generation_report> found;
  std::istringstream lines(out.substr(std::min(prefix.size(), out.size())));
  std::string number, values, clusters;
  const std::regex generation("Generation (\\d+)");
  const std::regex coordinate("v\\((\\d+)\\)=(-?\\d+\\.\\d{6}) ");
  const std::regex value("val= (-?\\d+\\.\\d{6})");
  const std::regex counts("nb of best/clusters=(\\d+)/(\\d+)");
  while (std::getline(lines, number)) {
    std::smatch m;
    generation_report r{};
    if (!std::regex_match(number, m, generation)) {
      ADD_FAILURE() << "not a generation line: " << number;
      break;
    }
    r.gen = std::stol(m[1]);
    std::getline(lines, values);
    std::string rest = values;
    for (std::size_t i = 0; i < dim; ++i) {
      if (!std::regex_search(rest, m, coordinate) || m.position(0) != 0 ||
          std::stoul(m[1]) != i) {
        ADD_FAILURE() << "coordinate " << i << " in: " << values;
        return found;
      }
      r.best.push_back(std::stod(m[2]));
      rest = m.suffix();
    }
    if (!std::regex_match(rest, m, value)) {
      ADD_FAILURE() << "value in: " << values;
      return found;
    }
    r.val = std::stod(m[1]);
    std::getline(lines, clusters);
    if (!std::regex_match(clusters, m, counts)) {
      ADD_FAILURE() << "counts line: " << clusters;
      return found;
    }
    r.nb_bests = std::stoi(m[1]);
    r.nb_clusters = std::stoi(m[2]);
    found.push_back(r);
  }
  return found;
}

// ---- the reports -------------------------------------------------------------

TEST(Vespra, EchoesBothFilesAndReportsEveryStepgenGenerations) {
  const ga_file ga;
  const program_run run = vespra({}, "dim 2\nstep 2\nprecx 3\n", ga.text());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, ga.echo());
  const std::string start = banner + "dim = 2\nstep = 2\n";
  const std::vector<generation_report> reports = reports_of(run.out, start, 2);
  ASSERT_EQ(reports.size(), 3u);
  for (std::size_t k = 0; k < reports.size(); ++k) {
    const generation_report& r = reports[k];
    EXPECT_EQ(r.gen, 2 * static_cast<long>(k) + 1 + 1);
    for (double v : r.best) {
      EXPECT_GE(v, -20.0);
      EXPECT_LE(v, 20.0);
    }
    EXPECT_GT(r.val, 0.0);
    EXPECT_LE(r.val, 1.0);
    EXPECT_GE(r.nb_clusters, 1);
    EXPECT_LE(r.nb_bests, r.nb_clusters);
  }
  // The exact shape of a report: the blank after the last coordinate.
  const std::string second = run.out.substr(start.size());
  EXPECT_TRUE(std::regex_search(
      second, std::regex("^Generation 2\nv\\(0\\)=-?\\d+\\.\\d{6} v\\(1\\)=-?\\d+\\.\\d{6} "
                         "val= \\d\\.\\d{6}\nnb of best/clusters=\\d+/\\d+\nGeneration 4\n")))
      << second;
}

TEST(Vespra, HigherDimensionsReportEveryCoordinate) {
  const program_run run = vespra({"-dim", "4", "-step", "3", "-func", "5"}, "",
                                 ga_file().set("nbgens", "3").text());
  EXPECT_EQ(run.status, 0);
  const std::vector<generation_report> reports = reports_of(run.out, banner, 4);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].gen, 3);
  EXPECT_EQ(reports[0].best.size(), 4u);
}

TEST(Vespra, NoReportWhenStepgenExceedsNbgens) {
  const ga_file ga;
  const program_run run = vespra({"-step", "7"}, "", ga.text());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner);
  EXPECT_EQ(run.err, ga.echo());
}

TEST(Vespra, NoGenerationWithNbgensZero) {
  const ga_file ga = ga_file().set("nbgens", "0");
  const program_run run = vespra({"-step", "1"}, "step 1\n", ga.text());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner + "step = 1\n");
  EXPECT_EQ(run.err, ga.echo());
}

TEST(Vespra, SharingOffShowsNoClusters) {
  const program_run run =
      vespra({"-step", "1"}, "", ga_file().set("sharing", "0.0").set("nbgens", "4").text());
  EXPECT_EQ(run.status, 0);
  const std::vector<generation_report> reports = reports_of(run.out, banner, 2);
  ASSERT_EQ(reports.size(), 4u);
  for (const generation_report& r : reports) {
    EXPECT_EQ(r.nb_bests, 0);
    EXPECT_EQ(r.nb_clusters, 0);
  }
}

TEST(Vespra, HelpComesAfterTheBannerAndTheEcho) {
  const program_run run = vespra({"-help"}, "step 5\n", std::nullopt);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with(banner + "step = 5\n" + Copyleft::usage_header + "\n")) << run.out;
  EXPECT_NE(run.out.find("  -step num : set stepgen to num (default 100)\n"), std::string::npos);
  EXPECT_NE(run.out.find("  -low high : set lowbound to low (default -20)\n"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// Standard output that refuses the text ends the run with the system's
// reason, whatever report it was.
TEST(Vespra, UnwritableOutputEndsTheRun) {
  const ga_file ga;
  for (const auto& [target, reason] :
       {std::pair{testing_run::output_target::full_device, "No space left on device"},
        std::pair{testing_run::output_target::closed, "Bad file descriptor"}}) {
    const program_run run = testing_run::run_in_fresh_directory(
        VESPRA_BINARY, {"-step", "1"}, {{"func.cfg", ""}, {"general.cfg", ga.text()}}, target);
    EXPECT_EQ(run.err, failure("Sys_error(\"standard output: " + std::string(reason) + "\")"));
    EXPECT_EQ(run.status, 2);
  }
}

// A standard error that refuses general.cfg's echo ends the run at the first
// echo, before any generation, with status 2: the failure report is lost
// with the stream, so the status alone tells.
TEST(Vespra, UnwritableStandardErrorEndsTheRunAtTheEcho) {
  const ga_file ga;
  for (const auto target :
       {testing_run::output_target::full_device, testing_run::output_target::closed}) {
    const program_run run = testing_run::run_in_fresh_directory(
        VESPRA_BINARY, {"-step", "1"}, {{"func.cfg", "dim 3\n"}, {"general.cfg", ga.text()}},
        testing_run::output_target::file, target);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, banner + "dim = 3\n");
    EXPECT_EQ(run.err, "");
  }
}

// ---- runs fixed by the seed -------------------------------------------------

const std::vector<std::string> every_generation = {"-step", "1", "-func", "6"};

TEST(Vespra, SameSeedGivesTheSameRun) {
  ga_file ga = ga_file().set("nbgens", "15").set("evolutive", "true");
  const program_run first = vespra(every_generation, "", ga.text());
  const program_run second = vespra(every_generation, "", ga.text());
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, second.err);
  const program_run other = vespra(every_generation, "", ga.set("seed", "4").text());
  EXPECT_EQ(other.status, 0);
  EXPECT_NE(other.out, first.out);
}

// The rotated Griewank is f(M x) with M drawn before the seeding: every
// reported value matches the matrix of an unseeded generator, whatever the
// seed of the run.
TEST(Vespra, RotationDoesNotDependOnTheSeed) {
  Random::reset();
  const matrix m = Rotate::matrot(2);
  Func::dim = 2;
  Func::pi = std::acos(-1.0);
  const Func::point_function rotated = Rotate::rotated_F(m, Func::griewank_x);
  for (const std::string seed : {"3", "1234567"}) {
    const program_run run =
        vespra({"-step", "1", "-func", "2"}, "", ga_file().set("seed", seed).set("nbgens", "8").text());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<generation_report> reports = reports_of(run.out, banner, 2);
    ASSERT_EQ(reports.size(), 8u);
    for (const generation_report& r : reports)
      EXPECT_NEAR(rotated(r.best), r.val, 2e-6) << "seed " << seed << " generation " << r.gen;
  }
}

// ---- failures ---------------------------------------------------------------

// The start-up's refusals come before general.cfg is read (none of these
// runs has one).
using testing_run::Refused;
using testing_run::refused_case;
using namespace testing_run::refusal;

// The option parser's message first, then the list of the options.
bool lists_the_options(const std::string& err) {
  return err.find("  -step num : set stepgen to num (default 100)\n") != std::string::npos &&
         !err.starts_with(Copyleft::usage_header);
}

TEST_P(Refused, PrintsTheBannerTheEchoAndTheFailure) {
  const refused_case& c = GetParam();
  const std::string echo = c.func_cfg && !c.func_cfg->empty() ? "step = 0\n" : "";
  testing_run::expect_refused(c, vespra(c.args, c.func_cfg, std::nullopt), banner + echo,
                              lists_the_options);
}

INSTANTIATE_TEST_SUITE_P(
    Vespra, Refused,
    testing::Values(
        refused_case{"NoFuncCfg", std::nullopt, {"-help", "-step", "0"},
                     no_cfg},
        refused_case{"UnknownOption", "step 0\n", {"-dim", "0", "-precx", "1"}, usage_error},
        refused_case{"StepWithoutValue", "", {"-dim", "0", "-step"}, usage_error},
        refused_case{"StepNotAnInteger", "", {"-step", "2.5"}, usage_error},
        refused_case{"DimBeforeBoundsAndStep", "step 0\n", {"-dim", "0", "-low", "5", "-high", "5"},
                     dim_check},
        refused_case{"BoundsBeforeStep", "step 0\n", {"-low", "5", "-high", "5"},
                     bounds_check},
        refused_case{"NotANumberBoundBeforeStep", "step 0\n", {"-low", "nan"},
                     finite_check},
        refused_case{"InfiniteBound", "step 0\n", {"-high", "inf"},
                     finite_check},
        refused_case{"OverflowingWidthBeforeStep", "step 0\n", {"-low", "-1e308", "-high", "1e308"},
                     failure("Failure(\"highbound-lowbound finite\")")},
        refused_case{"StepBeforeFormula", "step 0\n", {"-func", "0", "-expr", "x1+"},
                     stepgen_check},
        refused_case{"NegativeStepBeforeSelector", "", {"-step", "-1", "-func", "13"}, stepgen_check},
        refused_case{"FormulaBeforeSelector", "", {"-func", "0", "-expr", "x1+", "-step", "1"},
                     parse_error},
        refused_case{"SelectorBeyondCatalogue", "", {"-func", "13"}, no_selector},
        refused_case{"NegativeSelector", "", {"-func", "-1"}, no_selector}),
    testing_run::case_name());

struct ga_refused_case {
  const char* name;
  std::optional<std::string> general_cfg;
  std::string err;
};
void PrintTo(const ga_refused_case& c, std::ostream* os) { *os << c.name; }

class GeneralCfgRefused : public testing::TestWithParam<ga_refused_case> {};

TEST_P(GeneralCfgRefused, EndsAfterTheEchoOfTheKeysRead) {
  const ga_refused_case& c = GetParam();
  const program_run run = vespra({}, "", c.general_cfg);
  EXPECT_EQ(run.out, banner);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Vespra, GeneralCfgRefused,
    testing::Values(
        ga_refused_case{"Missing", std::nullopt,
                        failure("Sys_error(\"general.cfg: No such file or directory\")")},
        ga_refused_case{"KeyMissing", ga_file().drop("seed").text(),
                        ga_file().echo("nbelems") +
                            "Ga_cfg.read_config: seed expected in cfg file\n" +
                            failure("Not_found")},
        ga_refused_case{"FirstKeyMissing", ga_file().drop("pcross").text(),
                        "Ga_cfg.read_config: pcross expected in cfg file\n" + failure("Not_found")},
        ga_refused_case{"IntegerNotConverted", ga_file().set("nbgens", "3.0").text(),
                        ga_file().set("nbgens", "3.0").echo("nbgens") +
                            failure("Failure(\"int_of_string\")")},
        ga_refused_case{"CarriageReturns", "pcross 0.6\r\n", "pcross=0.6\r\n" +
                            failure("Failure(\"float_of_string\")")},
        ga_refused_case{"ScalingOutOfRange", ga_file().set("scaling", "4").text(),
                        ga_file().set("scaling", "4").echo() +
                            failure("Failure(\"Ga_cfg.read_config: scaling cfg\")")}),
    testing_run::case_name());

// A failure inside the run is not caught: its report and status 2, after
// the report already written (scaling comes before the sharing step fails).
TEST(Vespra, NegativeFitnessEndsTheRunWithTheUnhandledFailureReport) {
  const ga_file ga;
  const program_run run =
      vespra({"-func", "0", "-expr", "x1", "-low", "-1", "-high", "1", "-step", "1"}, "", ga.text());
  EXPECT_EQ(run.status, 2);
  ASSERT_TRUE(run.out.starts_with(banner)) << run.out;
  EXPECT_TRUE(std::regex_match(run.out.substr(banner.size()),
                               std::regex("Generation 1\nv\\(0\\)=\\S+ v\\(1\\)=\\S+ val= \\S+\n")))
      << run.out;
  EXPECT_EQ(run.err, ga.echo() + failure("Failure(\"The use of sharing requires a positive "
                                         "evaluation function!\")"));
}

// sqrt(x1) is not a number over the half of the box below 0. Those
// individuals take no part in selection: the run climbs to x1 = 1 instead of
// filling the pool with copies of individual 0 until the whole population
// is not a number and scaling fails.
TEST(Vespra, NotANumberFitnessTakesNoPartInSelection) {
  for (const std::string scaling : {"0", "2"}) {
    const ga_file ga = ga_file()
                           .set("scaling", scaling)
                           .set("sharing", "0.0")
                           .set("nbgens", "20")
                           .set("seed", "3");
    const program_run run = vespra(
        {"-func", "0", "-expr", "sqrt(x1)", "-low", "-1", "-high", "1", "-step", "1"}, "", ga.text());
    EXPECT_EQ(run.status, 0) << "scaling " << scaling;
    EXPECT_EQ(run.err, ga.echo()) << "scaling " << scaling;
    const std::vector<generation_report> reports = reports_of(run.out, banner, 2);
    ASSERT_EQ(reports.size(), 20u) << "scaling " << scaling;
    EXPECT_GT(reports.back().val, 0.99) << "scaling " << scaling;
  }
}

}  // namespace
