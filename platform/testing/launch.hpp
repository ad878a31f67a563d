#pragma once
// Test support: the command line that starts a program under test. Where the
// build's programs cannot run natively (an i386 build on a kernel without
// 32-bit support), the test's environment names a user-mode emulator in
// PROGRAM_RUN_EMULATOR and every program is started through it.
#include <string>
#include <vector>

namespace testing_run {

// The emulator's path from PROGRAM_RUN_EMULATOR, empty when programs run natively.
std::string program_emulator();

// `program` then `args`, behind the emulator when there is one; the first
// element is the file to execute.
std::vector<std::string> launch_command(const std::string& program,
                                        const std::vector<std::string>& args);

}  // namespace testing_run
