/*
 * Starts a program under test by fork and execve inside a fresh mkdtemp directory holding the
 * requested files, then collects its output, its exit status and, for stopped runs, the ending
 * signal, and removes the directory. run_with sends standard output and standard error to files,
 * blocks in waitpid and reads the files afterwards. run_and_stop makes standard output a pipe and
 * reads it with poll until the caller's predicate holds. It then applies the stops in order and
 * drains the pipe while polling waitpid. The public functions only turn func.cfg into a file list
 * and choose one of these two paths.
 */
#include "platform/testing/program_run.hpp"
#include "platform/testing/launch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace testing_run {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// mkdtemp replaces the X's in place and creates the directory, so the buffer's text becomes the
// unique path returned.
fs::path fresh_directory() {
  std::string pattern = (fs::temp_directory_path() / "program-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// The command line and the environment of a run, as execve takes them.
struct command {
  std::vector<std::string> argv_text;
  std::vector<char*> argv, env;
  // Built in the parent before fork, so the child needs no allocation: argv points into argv_text,
  // and env points into the parent's environ strings.
  command(const std::string& binary, const std::vector<std::string>& args) {
    // The path is made absolute because the child changes into the temporary directory before
    // execve, where a relative path would no longer resolve.
    argv_text = launch_command(fs::absolute(binary).string(), args);
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment without DISPLAY, so that no run can reach a display.
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).substr(0, 8) != "DISPLAY=") env.push_back(*e);
    env.push_back(nullptr);
  }
};

// Points descriptor `fd` (1 or 2) of the child, already open on its file,
// at `target` instead. Only async-signal-safe calls: it runs between fork
// and exec.
bool redirect(int fd, output_target target) {
  if (target == output_target::full_device) {
    const int full_fd = open("/dev/full", O_WRONLY);
    return full_fd >= 0 && dup2(full_fd, fd) >= 0;
  }
  // For closed, the descriptor was first pointed at its file, so closing it leaves that file empty
  // and the collected text "".
  if (target == output_target::closed) close(fd);
  return true;
}

int signal_of(stop_by how) {
  switch (how) {
    case stop_by::interrupt: return SIGINT;
    case stop_by::hang_up: return SIGHUP;
    // closing_output never reaches this switch, since run_and_stop handles it without a signal;
    // terminate also lands here.
    default: return SIGTERM;
  }
}

fs::path prepared_directory(const std::vector<named_file>& files) {
  const fs::path dir = fresh_directory();
  for (const named_file& file : files)
    std::ofstream(dir / file.name, std::ios::binary) << file.content;
  return dir;
}

// Sets one limit, soft and hard, in the child; false unless it is in force
// afterwards.
bool set_limit(int resource, const std::optional<std::uint64_t>& value) {
  if (!value) return true;
  const rlimit limit{static_cast<rlim_t>(*value), static_cast<rlim_t>(*value)};
  rlimit now{};
  // Reading the limit back catches a system that accepts setrlimit without applying it; the child
  // then exits with limit_not_taken, kept apart from the 127 of a failed setup or execve.
  return setrlimit(resource, &limit) == 0 && getrlimit(resource, &now) == 0 &&
         now.rlim_cur == limit.rlim_cur;
}

program_run run_with(const std::string& binary, const std::vector<std::string>& args,
                     const std::vector<named_file>& files, output_target output,
                     output_target error, const resource_limits& limits) {
  const fs::path dir = prepared_directory(files);
  const fs::path out = dir / "stdout", err = dir / "stderr";
  command cmd(binary, args);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 ||
        chdir(dir.c_str()) != 0)
      _exit(127);
    if (!redirect(1, output) || !redirect(2, error)) _exit(127);
    if (!set_limit(RLIMIT_AS, limits.address_space) || !set_limit(RLIMIT_CPU, limits.cpu_seconds))
      _exit(limit_not_taken);
    execve(cmd.argv[0], cmd.argv.data(), cmd.env.data());
    _exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);

  program_run run;
  run.out = slurp(out);
  run.err = slurp(err);
  // A run ended by a signal, such as SIGXCPU from cpu_seconds, reports -1; unlike run_and_stop,
  // there is no time limit on this waitpid.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  fs::remove_all(dir);
  return run;
}

}  // namespace

// Only nullopt leaves the directory empty; an empty string still writes an empty func.cfg.
program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::optional<std::string>& func_cfg,
                                   output_target output, output_target error) {
  std::vector<named_file> files;
  if (func_cfg) files.push_back({"func.cfg", *func_cfg});
  return run_in_fresh_directory(binary, args, files, output, error);
}

program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::vector<named_file>& files,
                                   output_target output, output_target error) {
  return run_with(binary, args, files, output, error, {});
}

program_run run_limited(const std::string& binary, const std::vector<std::string>& args,
                        const std::optional<std::string>& func_cfg, const resource_limits& limits) {
  std::vector<named_file> files;
  if (func_cfg) files.push_back({"func.cfg", *func_cfg});
  return run_with(binary, args, files, output_target::file, output_target::file, limits);
}

namespace {

stopped_run run_and_stop(const std::string& binary, const std::vector<std::string>& args,
                         const std::optional<std::string>& func_cfg,
                         const std::function<bool(const std::string& out)>& enough,
                         const std::vector<stop_by>& stops, int unread_ms, bool ignore_sigpipe) {
  std::vector<named_file> files;
  if (func_cfg) files.push_back({"func.cfg", *func_cfg});
  const fs::path dir = prepared_directory(files);
  const fs::path err = dir / "stderr";
  command cmd(binary, args);
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    close(pipe_fds[0]);
    int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err_fd < 0 || dup2(pipe_fds[1], 1) < 0 || dup2(err_fd, 2) < 0 || chdir(dir.c_str()) != 0)
      _exit(127);
    // Set explicitly because an ignored disposition survives execve, so a runner that ignores
    // SIGPIPE would otherwise pass that on.
    signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL);
    // The stop signals with their default actions, whatever the test runner had.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
    execve(cmd.argv[0], cmd.argv.data(), cmd.env.data());
    _exit(127);
  }
  // The parent's copy of the write end must be closed, or read would never see the end of output
  // after the child exits.
  close(pipe_fds[1]);

  stopped_run run;
  // Reads what is there, waiting at most `wait_ms`; false at the end of the output.
  auto read_some = [&](int wait_ms) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    // Nothing ready within the wait, or a poll error, counts as more to come; only a read of zero
    // bytes or a read error ends the output.
    if (poll(&p, 1, wait_ms) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) return false;
    run.out.append(buffer, static_cast<std::size_t>(n));
    return true;
  };
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool open_output = true;
  while (open_output && !enough(run.out) && std::chrono::steady_clock::now() < limit)
    open_output = read_some(100);

  bool closed = false;
  for (stop_by how : stops) {
    // poll with no descriptors only sleeps, leaving the pipe unread, so a writer that fills it
    // blocks mid-write when the stop arrives.
    if (unread_ms > 0) poll(nullptr, 0, unread_ms);
    if (how == stop_by::closing_output) {
      // Repeated closing_output stops close the read end only once; later writes by the program
      // then meet a pipe with no reader.
      if (!closed) close(pipe_fds[0]);
      closed = true;
      open_output = false;
    } else {
      kill(child, signal_of(how));
    }
  }
  // Collects the program, reading on meanwhile; one that outlives a generous
  // limit is killed (and shows as killed by SIGKILL).
  const auto kill_limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int wait_status = 0;
  // While the program runs, the pipe keeps being drained, so a program blocked on a full pipe can
  // reach its exit; after 30 seconds, SIGKILL is sent on every pass until the program is reaped.
  while (waitpid(child, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > kill_limit) kill(child, SIGKILL);
    if (open_output) open_output = read_some(20);
    else poll(nullptr, 0, 20);
  }
  while (open_output) open_output = read_some(-1);  // every writer has gone: the end comes
  if (!closed) close(pipe_fds[0]);
  run.err = slurp(err);
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  run.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  fs::remove_all(dir);
  return run;
}

}  // namespace

stopped_run run_until(const std::string& binary, const std::vector<std::string>& args,
                      const std::optional<std::string>& func_cfg,
                      const std::function<bool(const std::string& out)>& enough, stop_by how,
                      bool ignore_sigpipe) {
  return run_and_stop(binary, args, func_cfg, enough, {how}, 0, ignore_sigpipe);
}

stopped_run run_until(const std::string& binary, const std::vector<std::string>& args,
                      const std::optional<std::string>& func_cfg,
                      const std::function<bool(const std::string& out)>& enough,
                      const slow_stop& stop) {
  return run_and_stop(binary, args, func_cfg, enough, stop.stops, stop.unread_ms, false);
}

}  // namespace testing_run
