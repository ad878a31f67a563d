/*
 * Implements the fixture on top of the virtual_screen helpers. SetUp makes a fresh temporary
 * directory and writes the settings files into it, and TearDown deletes it with everything the
 * program left there. start, window_of and finish pass the fixture's server name and directory to
 * those helpers, and run chains the three. eventually and picture_when poll with a short sleep
 * until a condition holds or the patience limit passes.
 */
#include "display/testing/program_window.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace testing_x {

namespace {
using namespace std::chrono_literals;
constexpr auto patience = 60s;  // a limit for hangs, not a speed requirement
constexpr int window_size = 500;
}  // namespace

bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    // The deadline is checked only after `done` fails, so `done` always runs at least once, and a
    // condition that already holds returns true without any sleep.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

program_window::program_window(std::string program, std::vector<program_file> files)
    : program_(std::move(program)), files_(std::move(files)) {}

void program_window::SetUp() {
  directory = temporary_directory();
  for (const program_file& file : files_) write_file(file);
}

void program_window::TearDown() { std::filesystem::remove_all(directory); }

void program_window::write_file(const program_file& file) const {
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the program is started. Binary mode keeps the bytes unchanged.
  std::ofstream(directory + "/" + file.name, std::ios::binary) << file.content;
}

pid_t program_window::start(const std::vector<std::string>& args) const {
  return start_program(program_, args, directory, screen.name());
}

unsigned long program_window::window_of(pid_t pid) const {
  return screen.wait_for_window(window_size, window_size, pid);
}

finished_program program_window::finish(pid_t pid) const { return finish_program(pid, directory); }

finished_program program_window::run(const std::vector<std::string>& args,
                                     const std::vector<std::string>& inputs) const {
  const pid_t pid = start(args);
  // A zero window means the program ended or showed nothing in time; sending is skipped, but
  // finish still collects its status and output for the test to check.
  if (const unsigned long window = window_of(pid)) screen.send(window, inputs);
  return finish(pid);
}

std::string program_window::out_so_far() const {
  std::ifstream in(directory + "/out", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

picture program_window::picture_when(unsigned long window,
                                     const std::function<bool(const picture&)>& shown) const {
  picture p;
  // eventually's result is ignored: after a timeout `p` holds the last picture read, and the
  // caller's own check of that picture reports the failure.
  eventually([&] {
    p = screen.read(window);
    return shown(p);
  });
  return p;
}

void program_window::expect_lost_server_ends_the_run(const std::vector<std::string>& args,
                                                     const std::string& err_before,
                                                     const lost_run_check& check_out) const {
  // The empty list stops the server before any answer; {"click"} stops it after one click.
  for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"click"}}) {
    SCOPED_TRACE(testing::PrintToString(inputs));
    // Each case needs its own server because run_and_stop stops it; the fixture's `screen` stays
    // usable for the rest of the test.
    virtual_screen lost;
    const finished_program result = lost.run_and_stop(program_, args, directory, inputs);
    EXPECT_EQ(result.status, 2);
    // The expected standard error is the program's earlier text followed by the failure report
    // that names this case's server, such as ":5".
    EXPECT_EQ(result.err, err_before +
                              "Fatal error: exception Graphic_failure(\"connection to display " +
                              lost.name() + " lost\")\n");
    check_out(result, inputs);
  }
}

}  // namespace testing_x
