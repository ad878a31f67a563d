#pragma once
// The start of kormel, once every component has initialised: the parameters
// line, the start point, the simplex search and its result.
#include "kormel/simplex.hpp"

namespace Kormel::Main {

// The parameters line and its empty line, then the search from a random
// start point drawn after seeding with `seed`, shown by `view`, then the
// counter line and the best vertex.
void start(Simplex::simplex_view& view);

// The simplex drawn in the display window before every step, each time
// waiting for the user (used only when the display is on).
Simplex::simplex_view& graph_view();

// The whole program: banner, settings and objective, then `start`, shown in
// the window when the display is active.
void run(int argc, char** argv);

}  // namespace Kormel::Main
