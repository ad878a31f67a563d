#pragma once
// quilmar's report of its current point: "x=", then "%f " per coordinate,
// then "\nfx=%f\n" and an empty line.
#include <string>

#include "platform/point.hpp"

namespace Quilmar {

// Replaces `text` with the report (the buffer is reused from step to step).
void format_report(std::string& text, const point& x, double fx);

// Writes the report on standard output in one piece and flushes it, with the
// stop signals held meanwhile, so that a run stopped from outside leaves only
// whole reports behind, however slowly its output is read.
void write_report(const point& x, double fx);

}  // namespace Quilmar
