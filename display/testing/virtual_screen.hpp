#pragma once
// Test support: a private X server (Xvfb) per test, the windows on it, the
// pixels of a window, keys and clicks sent with xdotool, and programs run
// against it. The server is stopped when the object goes away.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_x {

// The pixels of a window as 0xRRGGBB colours, origin at the bottom-left.
struct picture {
  int width = 0, height = 0;
  std::vector<long> pixels;
  long at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// How many pixels of two pictures differ (all of them when the sizes do).
long differing_pixels(const picture& a, const picture& b);

// What a program left behind when it ended.
struct finished_program {
  int status = -1;  // exit status, or -1 when it was killed or timed out
  std::string out, err;
};

class virtual_screen {
 public:
  virtual_screen();
  ~virtual_screen();
  virtual_screen(const virtual_screen&) = delete;
  virtual_screen& operator=(const virtual_screen&) = delete;

  // The display name, e.g. ":3".
  const std::string& name() const { return name_; }

  // The topmost mapped top-level window of the given size; 0 when none
  // appears within a generous limit, or when `still_running` (if given)
  // names a child process that has ended.
  unsigned long wait_for_window(int width, int height, pid_t still_running = 0) const;
  picture read(unsigned long window) const;
  // Sends key names ("3", "Q", "x") in order; "click" is mouse button 1.
  // False when xdotool failed, as it does when the window goes away between
  // the press and the release of the last key.
  bool send(unsigned long window, const std::vector<std::string>& inputs) const;
  // Covers a part of the window with another window, then uncovers it.
  void cover_and_uncover(int x, int y, int width, int height) const;

  // Stops the server now, as `kill` would: the connections of its clients
  // break. The name stays, for the reports that mention it.
  void stop();
  // Starts a program in `directory` against this server, answers its 500x500
  // window with `inputs` once it shows, stops the server while the program
  // still runs and collects what the program left.
  finished_program run_and_stop(const std::string& program, const std::vector<std::string>& args,
                                const std::string& directory,
                                const std::vector<std::string>& inputs);

 private:
  pid_t server_ = 0;
  std::string name_;
};

// Starts a program in `directory` with DISPLAY set to `display`.
pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                    const std::string& directory, const std::string& display);
// Waits for the program started by start_program in `directory`; kills it
// after a generous limit.
finished_program finish_program(pid_t pid, const std::string& directory);

// A fresh temporary directory.
std::string temporary_directory();

}  // namespace testing_x
