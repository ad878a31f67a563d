#pragma once
// Standard output as the programs' reports use it: every report is flushed
// when it is complete, and a write that did not reach its destination (a full
// disk, a closed descriptor) ends the run instead of passing for success.
// Standard error is held to the same rule where the run writes on it.
#include <string_view>

#include "platform/stop_signals.hpp"

namespace platform {

// Flushes standard output. When the flush fails, or an earlier write to
// standard output failed, throws Sys_error naming standard output and the
// reason, e.g. Sys_error("standard output: No space left on device").
void flush_stdout();

// Writes one report on standard output: `write` puts its text into the
// stream, then flush_stdout sends it. A stop signal that comes meanwhile waits
// until the report is out, then ends the process (platform/stop_signals.hpp),
// so the output ends with a whole report. Nothing that waits for the user may
// run inside `write`: a stop signal there would wait with it.
template <class Write>
void write_report(Write&& write) {
  const stop_signals_held held;
  write();
  flush_stdout();
}

// Writes `text` on standard error and flushes it; flush_stderr flushes alone.
// When the write or the flush fails, or an earlier write failed, throws
// Sys_error naming standard error and the reason, as flush_stdout does.
void write_stderr(std::string_view text);
void flush_stderr();

// Points each of the descriptors of standard output and standard error that
// is closed at a descriptor that refuses every write. A file or a connection
// that the run opens can then never take the place of a lost stream, and
// writes to the lost stream keep failing (Bad file descriptor).
void hold_closed_output_descriptors();

}  // namespace platform
