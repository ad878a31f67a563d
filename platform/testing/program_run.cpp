#include "platform/testing/program_run.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

fs::path fresh_directory() {
  std::string pattern = (fs::temp_directory_path() / "program-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::optional<std::string>& func_cfg) {
  std::vector<named_file> files;
  if (func_cfg) files.push_back({"func.cfg", *func_cfg});
  return run_in_fresh_directory(binary, args, files);
}

program_run run_in_fresh_directory(const std::string& binary, const std::vector<std::string>& args,
                                   const std::vector<named_file>& files) {
  const fs::path dir = fresh_directory();
  for (const named_file& file : files)
    std::ofstream(dir / file.name, std::ios::binary) << file.content;
  const fs::path out = dir / "stdout", err = dir / "stderr";

  std::vector<std::string> argv_text{fs::absolute(binary).string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The environment without DISPLAY, so that no run can reach a display.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 8) != "DISPLAY=") env.push_back(*e);
  env.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 ||
        chdir(dir.c_str()) != 0)
      _exit(127);
    execve(argv[0], argv.data(), env.data());
    _exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);

  program_run run;
  run.out = slurp(out);
  run.err = slurp(err);
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  fs::remove_all(dir);
  return run;
}

}  // namespace testing_run
