#pragma once
// The run configuration of quilmar: its settings table on the shared
// start-up, with the echo of every func.cfg key found, and the values that
// quilmar publishes besides the common ones of objective/func.hpp.
#include <string>

#include "objective/func_startup.hpp"

namespace Quilmar {

extern long seed;      // seeds the random generator when the search starts
extern long stepgen;   // a report every stepgen steps, >= 1
extern double inct;    // growth of the acceptance exponent per step
extern double dep;     // the initial step length
extern double ddep;    // factor of the step length at every step

struct cells : Func::common_cells {
  cells() { disp = true; }  // the window is on unless func.cfg says otherwise
  long seed = 0;
  long stepgen = 100;
  double inct = 0.1;
  double dep = 5.0;
  double ddep = 1.0;
};

// The table of quilmar; the returned settings refer to `c`, which must
// outlive the start-up.
Func::program_settings settings_table(cells& c);

// The whole start-up of quilmar, run by its main after the banner. Failures
// as `Func::start` says, with "stepgen>=1" right after "lowbound<=highbound".
void start_up(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Quilmar
