// A program that opens the window and writes a line that stays in standard
// output's buffer (a file is block-buffered), then waits for an answer, or
// with the argument "draw" draws on the window without end, or with "pipe"
// raises SIGPIPE once the test says that the server has gone. Once the line is
// in the buffer it creates the file "ready" in its working directory, so that
// a test knows when to stop its server under it, in either state.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "display/graphics.hpp"
#include "platform/failure.hpp"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "wait";
  return platform::run_program([mode] {
    Graphics::open_graph(" 500x500");
    std::printf("%s\n", mode == "draw" ? "drawing" : mode == "pipe" ? "piping" : "waiting");
    close(open("ready", O_WRONLY | O_CREAT, 0644));
    if (mode == "pipe") {
      // The signal of a write into the connection once the server has gone
      // (the test creates "stopped" then), raised here at a known moment.
      while (access("stopped", F_OK) != 0) usleep(10000);
      raise(SIGPIPE);
    }
    if (mode != "draw") {
      Graphics::wait_next_event();
      return;
    }
    for (Graphics::color c = 0;; c = (c + 0x010101) & 0xFFFFFF) {
      Graphics::set_color(c);
      Graphics::fill_rect(0, 0, 499, 499);
      Graphics::synchronize();
    }
  });
}
