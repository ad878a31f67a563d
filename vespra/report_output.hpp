#pragma once
// Where vespra's reports go: standard output, flushed after each report so
// that the output stands complete however the run ends.
#include <cstdio>

namespace Local {

inline void flush_report() { std::fflush(stdout); }

}  // namespace Local
