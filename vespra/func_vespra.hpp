#pragma once
// The run configuration of vespra: its settings table (the common settings
// and the report period `stepgen`), the echo of every func.cfg key it finds,
// the check "stepgen>=1" and the catalogue with the fitness form of Schwefel.
#include <string>

#include "objective/func_startup.hpp"

namespace Vespra {

struct cells : Func::common_cells {
  long stepgen = 100;
};

// Generations between two reports when the display is off; >= 1. Published
// by the start-up beside the common values of objective/func.hpp.
extern long stepgen;

// The table of vespra; the returned settings refer to `c`, which must
// outlive the start-up.
Func::program_settings settings_table(cells& c);

// The whole start-up of vespra, run by its main after the banner: reads
// `settings_file` and the command line and publishes every value of func.hpp
// and `stepgen`. Failures as `Func::start` says, "stepgen>=1" right after
// "lowbound<=highbound".
void start_up(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Vespra
