#pragma once
// Where vespra's reports go: standard output, flushed after each report so
// that the output stands complete however the run ends; a report that cannot
// be written ends the run, and a stop signal waits for the report's end
// (platform::write_report).
#include <utility>

#include "platform/output.hpp"

namespace Vespra {

template <class Write>
void write_report(Write&& write) {
  platform::write_report(std::forward<Write>(write));
}

}  // namespace Vespra
