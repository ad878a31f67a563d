#include "platform/output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/failure.hpp"

namespace platform {

void flush_stdout() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  // The stream's error flag stays set after a failed write, so a failure of
  // an earlier report is caught here even when nothing is left to flush.
  if (flushed && !std::ferror(stdout)) return;
  // errno tells why when this flush failed; after an earlier failed write
  // that left nothing to flush, the reason is no longer known.
  const int reason = errno;
  throw Sys_error(std::string("standard output: ") +
                  (reason != 0 ? std::strerror(reason) : "write error"));
}

}  // namespace platform
