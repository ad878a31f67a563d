#include "platform/output.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/failure.hpp"

namespace {

// Points descriptor `fd` at /dev/full, where every write fails with ENOSPC.
void to_full_device(int fd) {
  int full_fd = open("/dev/full", O_WRONLY);
  if (full_fd < 0 || dup2(full_fd, fd) < 0) std::_Exit(99);
}

// Points standard output at /dev/full.
void output_to_full_device() { to_full_device(1); }

// How standard error is lost in a case, with the reason its failure names.
struct lost_stream {
  bool closed;  // closed, or else on /dev/full
  const char* reason;
};
const lost_stream lost_stderr[] = {{false, "No space left on device"},
                                   {true, "Bad file descriptor"}};

void lose_stderr(const lost_stream& how) {
  if (how.closed) close(2);
  else to_full_device(2);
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

// Standard error, lost, cannot tell the failure; the exit code of each case
// says what the child saw: 3 for the expected Sys_error.
TEST(WriteStderr, ThrowsSysErrorNamingStandardErrorAndTheReason) {
  for (const lost_stream& how : lost_stderr) {
    const std::string expected = std::string("Sys_error(\"standard error: ") + how.reason + "\")";
    EXPECT_EXIT(
        {
          lose_stderr(how);
          try {
            platform::write_stderr("pcross=0.6\n");
          } catch (const Sys_error& e) {
            std::_Exit(e.describe() == expected ? 3 : 4);
          }
          std::_Exit(0);
        },
        testing::ExitedWithCode(3), "")
        << how.reason;
  }
}

TEST(FlushStderr, ReportsAnEarlierFailedWrite) {
  EXPECT_EXIT(
      {
        to_full_device(2);
        std::fputs("echo\n", stderr);  // unchecked: only the stream's error flag keeps it
        try {
          platform::flush_stderr();
        } catch (const Sys_error&) {
          std::_Exit(3);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(3), "");
}

TEST(WriteStderr, ReturnsWhenTheTextWasWritten) {
  testing::internal::CaptureStderr();
  platform::write_stderr("seed=3\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "seed=3\n");
}

// A body that meets the lost stream (checked or not), or a normal end after
// an unchecked write to it: the status alone tells, and nothing else goes wrong.
TEST(RunProgram, ALostStandardErrorEndsTheRunWithStatus2) {
  const std::function<void()> bodies[] = {
      [] { platform::write_stderr("pcross=0.6\n"); },
      [] { std::fputs("pcross=0.6\n", stderr); },
      [] { throw Failure("dim>=1"); },
  };
  for (const lost_stream& how : lost_stderr) {
    for (const auto& body : bodies) {
      EXPECT_EXIT((lose_stderr(how), std::_Exit(platform::run_program(body))),
                  testing::ExitedWithCode(2), "")
          << how.reason;
    }
  }
}

// A closed standard stream stays lost: the descriptor is held by one that
// refuses writes, so a file opened later cannot take its place.
TEST(HoldClosedOutputDescriptors, AFileOpenedLaterDoesNotTakeTheirPlace) {
  EXPECT_EXIT(
      {
        close(1);
        close(2);
        platform::hold_closed_output_descriptors();
        const int opened = open("/dev/null", O_WRONLY);
        const bool refused = write(1, "x", 1) == -1 && errno == EBADF &&
                             write(2, "x", 1) == -1 && errno == EBADF;
        std::_Exit(opened > 2 && refused ? 3 : 4);
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
