#pragma once
// Where vespra's reports go: standard output, flushed after each report so
// that the output stands complete however the run ends; a report that cannot
// be written ends the run (platform::flush_stdout).
#include "platform/output.hpp"

namespace Vespra {

inline void flush_report() { platform::flush_stdout(); }

}  // namespace Vespra
