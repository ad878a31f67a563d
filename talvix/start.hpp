#pragma once
// The start of talvix, once every component has initialised: the parameters
// line, the search and its final report.
#include "talvix/b_and_b.hpp"

namespace Talvix::Main {

void start(B_and_b::search_view& view, B_and_b::search_counts* counts = nullptr);

// The search drawn in the display window (used only when the display is on).
B_and_b::search_view& graph_view();

// The whole program: banner, settings and objective, then `start` with the
// search drawn in the display window when the display is active.
void run(int argc, char** argv, B_and_b::search_counts* counts = nullptr);

}  // namespace Talvix::Main
