#pragma once
// Test support: runs a program in a fresh temporary directory, optionally
// holding a func.cfg, and collects what it wrote and its exit status. Used by
// the tests and the benchmarks that run whole programs.
#include <optional>
#include <string>
#include <vector>

namespace testing_run {

struct program_run {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when the program did not exit
};

// Runs `binary` with `args` in a new directory that holds `func_cfg` as
// func.cfg (no file at all when it is empty), without a DISPLAY in the
// environment, and removes the directory afterwards.
program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::optional<std::string>& func_cfg);

// The same with any set of files in the new directory (func.cfg and
// general.cfg for vespra), each written byte for byte.
struct named_file {
  std::string name;
  std::string content;
};
program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::vector<named_file>& files);

}  // namespace testing_run
