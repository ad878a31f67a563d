#pragma once
// Shared by the start-up tests of the four programs: one start-up run in this
// process, what it printed and how it ended.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/failure.hpp"

namespace startup_testing {

// A program's whole start-up, as its main runs it after the banner.
using start_function = void (*)(int argc, const char* const* argv, const std::string& settings_file);

struct ending {
  std::string out;   // what the start-up wrote on standard output
  std::string ends;  // "" when it went through; "exit <status>" for a help
                     // request or a command-line error; else the fatal-error report
};

// Runs `start` as `program` with `args` and the settings file `settings_file`.
inline ending run(start_function start, const char* program, const std::string& settings_file,
                  std::vector<const char*> args) {
  args.insert(args.begin(), program);
  ending r;
  testing::internal::CaptureStdout();
  try {
    start(static_cast<int>(args.size()), args.data(), settings_file);
  } catch (const Early_exit& end) {
    r.ends = "exit " + std::to_string(end.status());
  } catch (const std::exception& e) {
    r.ends = platform::fatal_report(e);
  }
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

// How `ends` shows Failure(text).
inline std::string failure(const std::string& text) {
  return "Fatal error: exception Failure(\"" + text + "\")";
}

// The text that "-help" shows; the request must end the start-up with status 0.
inline std::string help_text(start_function start, const char* program,
                             const std::string& settings_file) {
  const std::vector<const char*> args = {program, "-help"};
  try {
    start(2, args.data(), settings_file);
  } catch (const Early_exit& end) {
    EXPECT_EQ(end.status(), 0);
    return end.text();
  }
  ADD_FAILURE() << "help did not end the run";
  return "";
}

}  // namespace startup_testing
