/*
 * Builds the argument list for starting a program under test, putting the emulator from
 * PROGRAM_RUN_EMULATOR first when that variable is set and non-empty.
 */
#include "platform/testing/launch.hpp"

#include <cstdlib>

namespace testing_run {

std::string program_emulator() {
  const char* emulator = std::getenv("PROGRAM_RUN_EMULATOR");
  return emulator ? emulator : "";
}

std::vector<std::string> launch_command(const std::string& program,
                                        const std::vector<std::string>& args) {
  std::vector<std::string> command;
  if (const std::string emulator = program_emulator(); !emulator.empty()) command.push_back(emulator);
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

}  // namespace testing_run
