#pragma once
// Test support: the fixture of the tests that run a whole program with its
// window on a private X server. Each test gets a server and a fresh
// directory holding the program's settings files; the program starts there
// with its standard output and error in the files "out" and "err".
#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "display/testing/virtual_screen.hpp"

namespace testing_x {

// Polls `done` until it holds or a generous limit passes; false then.
bool eventually(const std::function<bool()>& done);

// A file of the program's directory, written byte for byte.
struct program_file {
  std::string name;
  std::string content;
};

class program_window : public testing::Test {
 protected:
  // `program` is the path of the binary under test; `files` are written in
  // the directory of every test.
  explicit program_window(std::string program,
                          std::vector<program_file> files = {{"func.cfg", ""}});
  void SetUp() override;
  void TearDown() override;

  // Writes (or rewrites) a file of the directory.
  void write_file(const program_file& file) const;
  // Starts the program with `args` against the test's server.
  pid_t start(const std::vector<std::string>& args) const;
  // The program's 500x500 window; 0 when none shows before the program ends
  // or a generous limit passes.
  unsigned long window_of(pid_t pid) const;
  // Waits for the program's end (killing it after a generous limit) and
  // collects what it left.
  finished_program finish(pid_t pid) const;
  // Starts the program, answers its window with `inputs` once it shows and
  // collects what it left; the end of the run tells whether the answers
  // reached it.
  finished_program run(const std::vector<std::string>& args,
                       const std::vector<std::string>& inputs) const;
  // What the program has written on standard output so far.
  std::string out_so_far() const;
  // Reads `window` until `shown` holds for it, or a generous limit passes;
  // the last picture read.
  picture picture_when(unsigned long window,
                       const std::function<bool(const picture&)>& shown) const;

  // The server goes away while the program waits at its window, once before
  // any answer and once after a click: each run ends with status 2 and
  // standard error `err_before` then the display's failure, which names the
  // server; `check_out` checks the rest of what the run left.
  using lost_run_check =
      std::function<void(const finished_program& result, const std::vector<std::string>& inputs)>;
  void expect_lost_server_ends_the_run(const std::vector<std::string>& args,
                                       const std::string& err_before,
                                       const lost_run_check& check_out) const;

  virtual_screen screen;
  std::string directory;

 private:
  std::string program_;
  std::vector<program_file> files_;
};

}  // namespace testing_x
