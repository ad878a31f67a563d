#include "platform/output.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/failure.hpp"

namespace {

// Points standard output at /dev/full, where every write fails with ENOSPC.
void output_to_full_device() {
  int full_fd = open("/dev/full", O_WRONLY);
  if (full_fd < 0 || dup2(full_fd, 1) < 0) std::_Exit(99);
}

// Each case runs in a child process, whose standard output is lost.
TEST(FlushStdout, ThrowsSysErrorNamingStandardOutputAndTheReason) {
  const auto flush_and_show = [] {
    std::printf("report\n");
    try {
      platform::flush_stdout();
    } catch (const Sys_error& e) {
      std::fprintf(stderr, "%s\n", e.describe().c_str());
      std::_Exit(3);
    }
    std::_Exit(0);
  };
  EXPECT_EXIT((output_to_full_device(), flush_and_show()), testing::ExitedWithCode(3),
              "^Sys_error\\(\"standard output: No space left on device\"\\)\n$");
  EXPECT_EXIT((close(1), flush_and_show()), testing::ExitedWithCode(3),
              "^Sys_error\\(\"standard output: Bad file descriptor\"\\)\n$");
}

TEST(FlushStdout, ReportsAnEarlierFailedWriteEvenWithNothingLeftToFlush) {
  EXPECT_EXIT(
      {
        output_to_full_device();
        std::printf("report\n");
        std::fflush(stdout);  // fails and leaves the stream's error flag set
        try {
          platform::flush_stdout();
        } catch (const Sys_error& e) {
          std::_Exit(3);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(3), "");
}

TEST(FlushStdout, ReturnsWhenEverythingWasWritten) {
  testing::internal::CaptureStdout();
  std::printf("report\n");
  platform::flush_stdout();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "report\n");
}

TEST(RunProgram, NormalEndOrHelpWithLostOutputReportsTheFailedWrite) {
  const char* report = "^Fatal error: exception Sys_error\\(\"standard output: No space left on device\"\\)\n$";
  EXPECT_EXIT((output_to_full_device(),
               std::exit(platform::run_program([] { std::printf("result\n"); }))),
              testing::ExitedWithCode(2), report);
  EXPECT_EXIT((output_to_full_device(),
               std::exit(platform::run_program([] { throw Early_exit(0, "usage\n"); }))),
              testing::ExitedWithCode(2), report);
}

TEST(RunProgram, FailureWithLostOutputKeepsItsOwnReport) {
  EXPECT_EXIT((output_to_full_device(), std::exit(platform::run_program([] {
                 std::printf("result\n");
                 throw Failure("dim>=1");
               }))),
              testing::ExitedWithCode(2), "^Fatal error: exception Failure\\(\"dim>=1\"\\)\n$");
}

}  // namespace
