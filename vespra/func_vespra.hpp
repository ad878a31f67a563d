#pragma once
// The run configuration of vespra: its settings table (the common settings
// and the report period `stepgen`), the echo of every func.cfg key it finds,
// the check "stepgen>=1" and the catalogue with the fitness form of Schwefel.
#include <string>

#include "objective/func_startup.hpp"

namespace Func {

struct vespra_cells : common_cells {
  long stepgen = 100;
};

// Generations between two reports when the display is off; >= 1.
extern long stepgen;

// The table of vespra; the returned settings refer to `cells`, which must
// outlive the start-up.
program_settings vespra_settings(vespra_cells& cells);

// The whole start-up of vespra, run by its main after the banner: reads
// `settings_file` and the command line and publishes every value of func.hpp
// and `stepgen`. Failures as `start` says, "stepgen>=1" right after
// "lowbound<=highbound".
void start_vespra(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Func
