#pragma once
// Test support: the tables of whole runs that a program refuses at start-up.
// Each program keeps its own rows, in the order of its own checks, and its
// own TEST_P on the fixture `Refused`; the case, its printer and test name,
// the failure texts that several programs share and the check of a refused
// run are here.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/program_run.hpp"

namespace testing_run {

// One refused run; it ends with exit status 2.
struct refused_case {
  const char* name;                     // the test's name
  std::optional<std::string> func_cfg;  // none: no func.cfg at all
  std::vector<std::string> args;
  std::string err;          // the whole of standard error, or usage_error
  std::string echoes = "";  // what the program echoes of func.cfg after the banner
};
inline void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }

// The test's name of a case that carries one, for INSTANTIATE_TEST_SUITE_P.
struct case_name {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

class Refused : public testing::TestWithParam<refused_case> {};

// The refusals' texts on standard error.
namespace refusal {
// The option parser's message, whose wording is its own, then the usage.
inline const std::string usage_error = "";
inline const std::string no_cfg = failure("Sys_error(\"func.cfg: No such file or directory\")");
inline const std::string dim_check = failure("Failure(\"dim>=1\")");
inline const std::string bounds_check = failure("Failure(\"lowbound<=highbound\")");
inline const std::string finite_check = failure("Failure(\"lowbound and highbound finite\")");
inline const std::string memory_check = failure("Failure(\"dim too large for memory\")");
inline const std::string stepgen_check = failure("Failure(\"stepgen>=1\")");
inline const std::string parse_error = failure("Parse_error");
inline const std::string no_selector = failure("Failure(\"Undefined function selector\")");
}  // namespace refusal

// For usage_error: the parser's message, then all of `usage`.
inline std::function<bool(const std::string& err)> ends_with_usage(const std::string& usage) {
  return [usage](const std::string& err) { return err.ends_with(usage) && err.size() > usage.size(); };
}

// Checks a refused run: `out` on standard output, the case's text on
// standard error (for usage_error a text that `shows_usage` accepts) and
// exit status 2.
inline void expect_refused(const refused_case& c, const program_run& run, const std::string& out,
                           const std::function<bool(const std::string& err)>& shows_usage) {
  EXPECT_EQ(run.out, out);
  if (c.err == refusal::usage_error) {
    EXPECT_TRUE(shows_usage(run.err)) << run.err;
  } else {
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(run.status, 2);
}

}  // namespace testing_run
