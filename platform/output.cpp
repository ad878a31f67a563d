#include "platform/output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/failure.hpp"

namespace platform {

namespace {

[[noreturn]] void throw_failed(const char* name, int reason) {
  // errno tells why when this write or flush failed; after an earlier failed
  // write that left nothing to flush, the reason is no longer known.
  throw Sys_error(std::string(name) + ": " + (reason != 0 ? std::strerror(reason) : "write error"));
}

// Flushes `stream`, whose failures name it as `name`.
void flush_checked(std::FILE* stream, const char* name) {
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  // The stream's error flag stays set after a failed write, so a failure of
  // an earlier report is caught here even when nothing is left to flush.
  if (!flushed || std::ferror(stream)) throw_failed(name, errno);
}

}  // namespace

void flush_stdout() { flush_checked(stdout, "standard output"); }

void flush_stderr() { flush_checked(stderr, "standard error"); }

void write_stderr(std::string_view text) {
  errno = 0;
  // Standard error is unbuffered: a write that fails shows at once, with its
  // reason in errno, which the flush would no longer know.
  const bool written = std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
  if (!written || std::ferror(stderr)) throw_failed("standard error", errno);
  flush_stderr();
}

void hold_closed_output_descriptors() {
  for (int fd : {1, 2}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened read-only, so every write to it fails as on a closed descriptor.
    const int refusing = open("/dev/null", O_RDONLY);
    if (refusing < 0) continue;
    if (refusing != fd) {
      dup2(refusing, fd);
      close(refusing);
    }
  }
}

}  // namespace platform
