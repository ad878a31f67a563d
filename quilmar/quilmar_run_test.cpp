// Runs the quilmar program whole, each case in its own directory with its own
// func.cfg. The search never ends of its own, so each run reads a bounded
// number of reports and is then stopped from outside; start-up failures end
// it before that. Every case is a test of its own, so that the runs (each
// pauses one second after the banner) can go in parallel.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <sstream>

#include "objective/copyleft.hpp"
#include "platform/testing/program_run.hpp"
#include "platform/testing/refusals.hpp"

namespace {

using testing_run::stop_by;
using testing_run::stopped_run;

const std::string banner = Copyleft::banner(Copyleft::program_word::vespra);

std::size_t reports_in(const std::string& out) {
  std::size_t n = 0;
  for (std::size_t at = out.find("\nfx="); at != std::string::npos; at = out.find("\nfx=", at + 1))
    ++n;
  return n;
}

// Runs quilmar until it has written `reports` reports (or ended), then stops it.
stopped_run quilmar(const std::optional<std::string>& func_cfg,
                    const std::vector<std::string>& args, std::size_t reports = 3,
                    stop_by how = stop_by::terminate, bool ignore_sigpipe = false) {
  return testing_run::run_until(
      QUILMAR_BINARY, args, func_cfg,
      [reports](const std::string& out) { return reports_in(out) >= reports && out.ends_with("\n\n"); },
      how, ignore_sigpipe);
}

using testing_run::failure;

// Checks that `reports` is nothing but whole reports of dim coordinates,
// one by one (std::regex recurses too deep on long texts); returns how many.
std::size_t whole_reports(const std::string& reports, int dim) {
  const std::string number = "-?[0-9]+\\.[0-9]{6}";
  const std::regex one("x=(" + number + " ){" + std::to_string(dim) + "}\nfx=" + number + "\n\n");
  std::size_t n = 0;
  for (std::size_t at = 0; at < reports.size(); ++n) {
    const std::size_t end = reports.find("\n\n", at);
    const std::string report = reports.substr(at, end == std::string::npos ? end : end + 2 - at);
    EXPECT_TRUE(std::regex_match(report, one)) << "report " << n << ": " << report;
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return n;
}

TEST(QuilmarRun, EchoesFuncCfgThenReportsEveryStepgenStepsUntilStopped) {
  const std::string cfg = "step 1\nlow -3\ndisp false\nunused 1\nseed 5\ndim 3\nddep 1\n";
  const stopped_run run = quilmar(cfg, {}, 3);
  EXPECT_EQ(run.signal, SIGTERM);
  EXPECT_EQ(run.err, "");
  const std::string start = banner + "disp = false\ndim = 3\nseed = 5\nstep = 1\nddep = 1\nlow = -3\n";
  ASSERT_TRUE(run.out.starts_with(start)) << run.out.substr(0, 500);
  EXPECT_GE(whole_reports(run.out.substr(start.size()), 3), 3u);
}

TEST(QuilmarRun, TheSameSeedGivesTheSameReports) {
  const std::string cfg = "disp false\nstep 50\nfunc 6\n";
  const auto first_reports = [&](const std::vector<std::string>& args) {
    const stopped_run run = quilmar(cfg, args, 20);
    std::size_t end = 0;
    for (int i = 0; i < 20; ++i) end = run.out.find("\n\n", end) + 2;
    return run.out.substr(0, end);
  };
  const std::string a = first_reports({"-seed", "7"});
  EXPECT_EQ(reports_in(a), 20u);
  EXPECT_EQ(a, first_reports({"-seed", "7"}));
  EXPECT_NE(a, first_reports({"-seed", "8"}));
}

TEST(QuilmarRun, InterruptAndClosedPipeEndItAtOnceWithWholeReports) {
  const std::string cfg = "disp false\nstep 1\n";
  const struct {
    stop_by how;
    int signal;
  } rows[] = {{stop_by::interrupt, SIGINT}, {stop_by::closing_output, SIGPIPE}};
  for (const auto& row : rows) {
    const stopped_run run = quilmar(cfg, {"-dim", "40"}, 50, row.how);
    EXPECT_EQ(run.signal, row.signal);
    EXPECT_EQ(run.err, "");
    const std::string start = banner + "disp = false\nstep = 1\n";
    ASSERT_TRUE(run.out.starts_with(start));
    if (row.how != stop_by::closing_output) {
      EXPECT_GE(whole_reports(run.out.substr(start.size()), 40), 50u);
    }
  }
}

// Reports of 500 coordinates of up to 10 digits (about 9 KB, more than a
// pipe takes in one piece) under a reader that stops reading: the program is
// left blocked in the middle of a report when the signal comes. The report is finished once the reader reads on, and then
// the signal ends the run as its own.
const std::vector<std::string> wide_reports = {"-dim", "500", "-low", "-1e9", "-high", "1e9"};

TEST(QuilmarRun, AStopSignalUnderASlowReaderLetsTheReportEndWhole) {
  const std::string cfg = "disp false\nstep 1\n";
  const std::string start = banner + "disp = false\nstep = 1\n";
  const auto three_reports = [](const std::string& out) { return reports_in(out) >= 3; };
  const struct {
    stop_by how;
    int signal;
  } rows[] = {{stop_by::interrupt, SIGINT}, {stop_by::terminate, SIGTERM}, {stop_by::hang_up, SIGHUP}};
  for (const auto& row : rows) {
    const stopped_run run = testing_run::run_until(QUILMAR_BINARY, wide_reports, cfg, three_reports,
                                                   testing_run::slow_stop{{row.how}});
    EXPECT_EQ(run.signal, row.signal);
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.out.starts_with(start));
    // More than the pipe holds was written, and it ends at a report's end.
    EXPECT_GT(run.out.size(), 65536u);
    EXPECT_TRUE(run.out.ends_with("\n\n"));
    EXPECT_GE(whole_reports(run.out.substr(start.size()), 500), 6u);
  }
}

// A second stop signal does not wait for a reader that no longer reads.
TEST(QuilmarRun, ASecondStopSignalEndsTheRunAtOnce) {
  const struct {
    stop_by first, second;
    int signal;
  } rows[] = {{stop_by::interrupt, stop_by::interrupt, SIGINT},
              {stop_by::hang_up, stop_by::terminate, SIGTERM}};
  for (const auto& row : rows) {
    const stopped_run run = testing_run::run_until(
        QUILMAR_BINARY, wide_reports, std::string("disp false\nstep 1\n"),
        [](const std::string& out) { return reports_in(out) >= 3; },
        testing_run::slow_stop{{row.first, row.second}});
    EXPECT_EQ(run.signal, row.signal);  // not SIGKILL, at the runner's limit
    EXPECT_EQ(run.err, "");
  }
}

TEST(QuilmarRun, AClosedPipeWithSigpipeIgnoredEndsTheRunWithTheWriteFailure) {
  const stopped_run run = quilmar("disp false\nstep 1\n", {}, 5, stop_by::closing_output, true);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("Fatal error: exception Sys_error(")) << run.err;
}

TEST(QuilmarRun, AnyStepSettingsRunOn) {
  for (const char* args : {"-dep inf -ddep nan -inct -inf", "-dep 1e308 -ddep 1e308 -inct 1e308",
                           "-dep -0 -ddep 0 -inct nan"}) {
    std::vector<std::string> list;
    std::istringstream words(args);
    for (std::string w; words >> w;) list.push_back(w);
    const stopped_run run = quilmar("disp false\nstep 1\n", list, 5);
    EXPECT_EQ(run.signal, SIGTERM) << args;
    EXPECT_EQ(run.err, "") << args;
    EXPECT_GE(reports_in(run.out), 5u) << args;
  }
}

TEST(QuilmarRun, WithoutAnXServerTheDefaultWindowFails) {
  const stopped_run run = quilmar("", {});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, banner);
  EXPECT_EQ(run.err, failure("Graphic_failure(\"cannot open display: DISPLAY is not set\")"));
}

TEST(QuilmarRun, HelpListsTheOptionsAfterTheEchoes) {
  const stopped_run run = quilmar("dim 7\n", {"-help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            banner + "dim = 7\n" + Copyleft::usage_header + "\n" +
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
                "  -low high : set lowbound to low (default -20)\n"
                "  -help  Display this list of options\n"
                "  --help  Display this list of options\n");
}

// ---- start-up failures, in their order --------------------------------------

using testing_run::Refused;
using testing_run::refused_case;
using namespace testing_run::refusal;

// The option parser's message, then the list of the options.
bool lists_the_options(const std::string& err) {
  return err.find("  -low high : set lowbound to low (default -20)\n") != std::string::npos;
}

TEST_P(Refused, PrintsTheBannerAndTheEchoesThenFails) {
  const refused_case& c = GetParam();
  testing_run::expect_refused(c, quilmar(c.func_cfg, c.args), banner + c.echoes, lists_the_options);
}

// Each case also breaks every later check it can.
INSTANTIATE_TEST_SUITE_P(
    Quilmar, Refused,
    testing::Values(
        refused_case{"NoFuncCfgEvenForHelp", std::nullopt, {"-help"},
                     no_cfg},
        refused_case{"UnknownOption", "dim 0\n", {"-precx", "1"}, usage_error, "dim = 0\n"},
        refused_case{"DoubleNotConverted", "", {"-dim", "0", "-ddep", "1e"}, usage_error},
        refused_case{"DimZero", "step 0\n", {"-dim", "0", "-low", "5", "-high", "5"},
                     dim_check, "step = 0\n"},
        refused_case{"EqualBounds", "", {"-low", "5", "-high", "5", "-step", "0"}, bounds_check},
        refused_case{"InfiniteBound", "high inf\n", {"-step", "0"},
                     finite_check, "high = inf\n"},
        refused_case{"DimTooLarge", "", {"-dim", "2000000000", "-step", "0"},
                     memory_check},
        refused_case{"StepZero", "", {"-step", "0", "-func", "0", "-expr", "x1+"},
                     stepgen_check},
        refused_case{"MalformedFormula", "", {"-func", "0", "-expr", "x1+"},
                     parse_error},
        refused_case{"SelectorBeyondCatalogue", "func 13\n", {},
                     no_selector, "func = 13\n"}),
    testing_run::case_name());

}  // namespace
