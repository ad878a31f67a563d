// A program that opens the window and writes a line that stays in standard
// output's buffer (a file is block-buffered), then waits for an answer, or
// with the argument "draw" draws on the window without end. Once the line is
// in the buffer it creates the file "ready" in its working directory, so that
// a test knows when to stop its server under it, in either state.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "display/graphics.hpp"
#include "platform/failure.hpp"

int main(int argc, char** argv) {
  const bool drawing = argc > 1 && std::strcmp(argv[1], "draw") == 0;
  return platform::run_program([drawing] {
    Graphics::open_graph(" 500x500");
    std::printf(drawing ? "drawing\n" : "waiting\n");
    close(open("ready", O_WRONLY | O_CREAT, 0644));
    if (!drawing) {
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
