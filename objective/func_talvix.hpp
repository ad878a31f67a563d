#pragma once
// The run configuration of talvix: its settings table, the publication of
// the precisions, and the box objective with the root box.
#include <string>

#include "objective/func_startup.hpp"

namespace Func {

struct talvix_cells : common_cells {
  double precisionx = 0.2;
  double precisionfx = 0.001;
};

// The table of talvix; the returned settings refer to `cells`, which must
// outlive the start-up.
program_settings talvix_settings(talvix_cells& cells);

// The whole start-up of talvix, run by its main after the banner: reads
// `settings_file` and the command line and publishes every value of
// func.hpp and func_interval.hpp. Failures as `start` says.
void start_talvix(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Func
