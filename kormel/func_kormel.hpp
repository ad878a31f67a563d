#pragma once
// The run configuration of kormel: its settings table on the shared start-up
// and the published settings of the simplex method.
#include <string>

#include "objective/func_startup.hpp"

namespace Kormel {

struct kormel_cells : Func::common_cells {
  double precision = 0.001;
  double alpha = 0.5;
  long iterations = 10000;
  long seed = 0;
};

// Published by kormel's start-up besides the common values of
// objective/func.hpp, right after `func`, in this order; any value is
// accepted.
extern double precision;  // stop once the squared best-to-worst distance is not above it
extern long iterations;   // the counter's limit; <= 0: no limit
extern long seed;         // seeds the generator for the start point
extern double alpha;      // edge length of the first simplex

// The table of kormel; the returned settings refer to `cells`, which must
// outlive the start-up.
Func::program_settings kormel_settings(kormel_cells& cells);

// The whole start-up of kormel, run by its main after the banner: reads
// `settings_file` and the command line and publishes every value of
// func.hpp and the four above. Failures as `Func::start` says.
void start_kormel(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Kormel
