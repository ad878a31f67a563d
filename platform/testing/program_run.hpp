#pragma once
// Test support: runs a program in a fresh temporary directory, optionally
// holding a func.cfg, and collects what it wrote and its exit status. Used by
// the tests and the benchmarks that run whole programs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_run {

// Standard error of a run ended by an unhandled failure that the report
// shows as `shown`, e.g. Failure("dim>=1").
inline std::string failure(const std::string& shown) {
  return "Fatal error: exception " + shown + "\n";
}

struct program_run {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when the program did not exit
};

// Where the program's standard output (or standard error) goes: a file whose
// text comes back in `program_run::out` (`err`), a device that refuses every
// write for want of space (/dev/full), or nowhere (the descriptor closed).
enum class output_target { file, full_device, closed };

// Runs `binary` with `args` in a new directory that holds `func_cfg` as
// func.cfg (no file at all when it is empty), without a DISPLAY in the
// environment, and removes the directory afterwards. `output` and `error`
// say where standard output and standard error go.
program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::optional<std::string>& func_cfg,
                                   output_target output = output_target::file,
                                   output_target error = output_target::file);

// The same with any set of files in the new directory (func.cfg and
// general.cfg for vespra), each written byte for byte.
struct named_file {
  std::string name;
  std::string content;
};
program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::vector<named_file>& files,
                                   output_target output = output_target::file,
                                   output_target error = output_target::file);

// Limits of resources that the program runs under, set before it starts;
// an empty one leaves the limit as it is.
struct resource_limits {
  std::optional<std::uint64_t> address_space;  // RLIMIT_AS, bytes
  std::optional<std::uint64_t> cpu_seconds;    // RLIMIT_CPU: a longer computation ends by SIGXCPU
};

// run_in_fresh_directory under `limits`; a run ended by a signal has status -1.
// A limit that the system does not take (qemu-user ignores RLIMIT_AS for the
// programs it runs) ends the run with status `limit_not_taken` before the
// program starts.
constexpr int limit_not_taken = 126;
program_run run_limited(const std::string& binary, const std::vector<std::string>& args,
                        const std::optional<std::string>& func_cfg, const resource_limits& limits);

// How a program that runs until stopped is stopped.
enum class stop_by { interrupt, terminate, hang_up, closing_output };  // SIGINT, SIGTERM, SIGHUP, closed pipe

struct stopped_run : program_run {
  int signal = 0;  // the signal that ended the program, 0 when it exited
};

// Runs `binary` as run_in_fresh_directory does, with its standard output a
// pipe read as it comes. Once `enough` holds for what was read (or the
// output ends, or a generous limit passes), the program is stopped `how`,
// unless it has already ended; what it wrote before it ended is read to the
// end (except after closing the pipe). With `ignore_sigpipe` the program
// starts with SIGPIPE ignored, as under some shells; otherwise with the
// default action. SIGINT, SIGTERM and SIGHUP start with their default actions.
stopped_run run_until(const std::string& binary, const std::vector<std::string>& args,
                      const std::optional<std::string>& func_cfg,
                      const std::function<bool(const std::string& out)>& enough,
                      stop_by how = stop_by::terminate, bool ignore_sigpipe = false);

// A stop by a slow reader: once `enough` holds, the reader reads nothing for
// `unread` before each of `stops` in turn, so a program that writes more
// than the pipe holds is left in the middle of a write when the stop comes.
// After the last stop what the program wrote is read to its end.
struct slow_stop {
  std::vector<stop_by> stops;
  int unread_ms = 300;
};
stopped_run run_until(const std::string& binary, const std::vector<std::string>& args,
                      const std::optional<std::string>& func_cfg,
                      const std::function<bool(const std::string& out)>& enough,
                      const slow_stop& stop);

}  // namespace testing_run
