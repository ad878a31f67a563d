#pragma once
// Standard output as the programs' reports use it: every report is flushed
// when it is complete, and a write that did not reach its destination (a full
// disk, a closed descriptor) ends the run instead of passing for success.

namespace platform {

// Flushes standard output. When the flush fails, or an earlier write to
// standard output failed, throws Sys_error naming standard output and the
// reason, e.g. Sys_error("standard output: No space left on device").
void flush_stdout();

}  // namespace platform
