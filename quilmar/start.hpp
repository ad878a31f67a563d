#pragma once
// The start of quilmar: once the settings and the objective are published,
// it seeds the generator and runs the search for ever.
#include "quilmar/local_search.hpp"

namespace Quilmar {

// The search's settings as the start-up published them.
search_settings published_settings();

// Seeds the random generator with `seed`, then runs the search on f_x with
// the published settings, its reports on standard output and, when the
// display is active, its pictures in the window. Never returns: the run ends
// by 'Q' in the window (Exit) or from outside.
[[noreturn]] void start();

// The whole program: banner, settings and objective, then the search.
[[noreturn]] void run(int argc, char** argv);

}  // namespace Quilmar
