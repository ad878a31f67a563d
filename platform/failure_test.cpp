/*
 * Checks that fatal_report shows this system's failures with their own text and shows the C++
 * library's exceptions only as this system's kinds. It also checks that run_program turns a normal
 * end, a failure and an Early_exit into their statuses and stream text. Each table case throws
 * from a lambda and is caught as std::exception, so the report is built from a base reference, as
 * run_program sees it.
 */
#include "platform/failure.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

TEST(FatalReport, ShowsKindAndText) {
  struct Case { std::function<void()> raise; const char* report; };
  const Case cases[] = {
      {[] { throw Failure("sqrt_I"); }, "Fatal error: exception Failure(\"sqrt_I\")"},
      {[] { throw Invalid_argument("index out of bounds"); },
       "Fatal error: exception Invalid_argument(\"index out of bounds\")"},
      {[] { throw Division_by_zero(); }, "Fatal error: exception Division_by_zero"},
      {[] { throw Parse_error(); }, "Fatal error: exception Parse_error"},
      {[] { throw Exit(); }, "Fatal error: exception Exit"},
      {[] { throw Graphic_failure("graphic screen not opened"); },
       "Fatal error: exception Graphic_failure(\"graphic screen not opened\")"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      // Reached only when the lambda returned without throwing, which fails the case.
      FAIL() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_EQ(platform::fatal_report(e), c.report);
    }
  }
}

TEST(FatalReport, ShowsNoMessageOfTheLibrary) {
  struct Case { std::function<void()> raise; const char* report; };
  // The library raises these itself: a vector one element beyond max_size() throws
  // std::length_error, and at(5) on two elements throws std::out_of_range.
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, "Fatal error: exception Out_of_memory"},
      {[] { std::vector<double>(std::vector<double>().max_size() + 1); },
       "Fatal error: exception Out_of_memory"},
      {[] { (void)std::vector<int>(2).at(5); },
       "Fatal error: exception Invalid_argument(\"index out of bounds\")"},
      {[] { throw std::runtime_error("basic_string::_M_create"); },
       "Fatal error: exception Failure(\"internal error\")"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      FAIL() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_EQ(platform::fatal_report(e), c.report);
    }
  }
}

TEST(RunProgram, StatusIsZeroAfterNormalEndAndTwoAfterFailure) {
  EXPECT_EQ(platform::run_program([] {}), 0);
  // Only the failing run is captured; the empty body writes nothing on standard error.
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::run_program([] { throw Failure("dim>=1"); }), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Fatal error: exception Failure(\"dim>=1\")\n");
}

TEST(RunProgram, EarlyExitPrintsItsTextAloneWithItsStatus) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Both runs share one capture of each stream, so the expected texts show that status 0 writes
  // only on standard output and status 2 only on standard error, with no fatal-error prefix.
  EXPECT_EQ(platform::run_program([] { throw Early_exit(0, "usage\n"); }), 0);
  EXPECT_EQ(platform::run_program([] { throw Early_exit(2, "bad option\n"); }), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bad option\n");
}
