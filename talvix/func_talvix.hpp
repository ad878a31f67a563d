#pragma once
// The run configuration of talvix: its settings table on the shared start-up,
// and the values that talvix publishes besides the common ones of
// objective/func.hpp: the precisions, the root box and the box objective.
#include <string>

#include "interval/interval.hpp"
#include "objective/func_interval.hpp"
#include "objective/func_startup.hpp"

namespace Talvix {

// Published by talvix's start-up, the precisions right after `func`, the
// root box and the box objective once `f_x` is chosen.
extern double precisionx;          // smallest widest side worth bisecting
extern double precisionfx;         // smallest value width worth bisecting
extern Interval::box initial_box;  // dim copies of [lowbound, highbound]
extern Func::box_function f_X;     // interval extension of f_x

struct talvix_cells : Func::common_cells {
  double precisionx = 0.2;
  double precisionfx = 0.001;
};

// The table of talvix; the returned settings refer to `cells`, which must
// outlive the start-up.
Func::program_settings talvix_settings(talvix_cells& cells);

// The whole start-up of talvix, run by its main after the banner: reads
// `settings_file` and the command line and publishes every value of
// func.hpp and the four above. Failures as `Func::start` says.
void start_talvix(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Talvix
