/*
 * Runs each stop-signal scenario as a death test, checking both how the child process ended and
 * its exact standard error, which shows which statements ran before the end.
 */
#include "platform/stop_signals.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/failure.hpp"

namespace {

using platform::stop_signals_held;

// Each case runs in a fresh process (the handlers are installed once per
// process, by its first hold), which may die by a signal; what it writes on
// standard error shows how far it got.
class StopSignals : public testing::Test {
 protected:
  // The threadsafe style starts the test binary anew for each death test, so the static installed
  // flag and the hold counters begin at zero.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void say(const char* text) { std::fputs(text, stderr); }

TEST_F(StopSignals, ASignalDuringAHoldEndsTheProcessByItAtTheHoldsEnd) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(
        {
          {
            const stop_signals_held held;
            std::raise(sig);
            say("report end\n");
          }
          say("after the hold\n");
          std::_Exit(0);
        },
        testing::KilledBySignal(sig), "^report end\n$")
        << sig;
  }
}

// The handler sees the first signal already noted and calls end_by_signal with the second, so the
// process dies by the second signal, even when it repeats the first.
TEST_F(StopSignals, ASecondSignalDuringAHoldEndsTheProcessAtOnce) {
  const struct {
    int first, second;
  } rows[] = {{SIGINT, SIGINT}, {SIGINT, SIGTERM}, {SIGHUP, SIGINT}, {SIGTERM, SIGHUP}};
  for (const auto& row : rows) {
    EXPECT_EXIT(
        {
          const stop_signals_held held;
          std::raise(row.first);
          say("first held\n");
          std::raise(row.second);
          say("after the second\n");
          std::_Exit(0);
        },
        testing::KilledBySignal(row.second), "^first held\n$")
        << row.first << " then " << row.second;
  }
}

TEST_F(StopSignals, OutsideAHoldASignalEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        { const stop_signals_held held; }  // the handlers are in place from here
        std::raise(SIGTERM);
        say("after the signal\n");
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGTERM), "^$");
}

// Leaving the inner hold drops the count from two to one, so nothing is delivered until the outer
// hold ends at the block's close.
TEST_F(StopSignals, TheOutermostOfNestedHoldsDeliversTheSignal) {
  EXPECT_EXIT(
      {
        const stop_signals_held outer;
        {
          const stop_signals_held inner;
          std::raise(SIGINT);
        }
        say("outer hold still open\n");
      },
      testing::KilledBySignal(SIGINT), "^outer hold still open\n$");
}

// Unwinding runs the hold's destructor before the catch clause, so the process dies by SIGHUP and
// "caught" never appears.
TEST_F(StopSignals, AFailureThatLeavesAHoldStillDeliversTheSignal) {
  EXPECT_EXIT(
      {
        try {
          const stop_signals_held held;
          std::raise(SIGHUP);
          throw Failure("write failed");
        } catch (const Failure&) {
          say("caught\n");
        }
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGHUP), "^$");
}

// install_handlers finds SIG_IGN rather than SIG_DFL and leaves SIGHUP alone, so both raises are
// ignored and nothing is noted.
TEST_F(StopSignals, ASignalTheProcessInheritedAsIgnoredStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);  // as under nohup
        { const stop_signals_held held; }
        std::raise(SIGHUP);
        {
          const stop_signals_held held;
          std::raise(SIGHUP);
        }
        say("still running\n");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^still running\n$");
}

}  // namespace
