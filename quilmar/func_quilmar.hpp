#pragma once
// The run configuration of quilmar: its settings table on the shared
// start-up, with the echo of every func.cfg key found, and the values that
// quilmar publishes besides the common ones of objective/func.hpp.
#include <string>

#include "objective/func_startup.hpp"

namespace Func {

extern long seed;      // seeds the random generator when the search starts
extern long stepgen;   // a report every stepgen steps, >= 1
extern double inct;    // growth of the acceptance exponent per step
extern double dep;     // the initial step length
extern double ddep;    // factor of the step length at every step

struct quilmar_cells : common_cells {
  quilmar_cells() { disp = true; }  // the window is on unless func.cfg says otherwise
  long seed = 0;
  long stepgen = 100;
  double inct = 0.1;
  double dep = 5.0;
  double ddep = 1.0;
};

// The table of quilmar; the returned settings refer to `cells`, which must
// outlive the start-up.
program_settings quilmar_settings(quilmar_cells& cells);

// The whole start-up of quilmar, run by its main after the banner. Failures
// as `start` says, with "stepgen>=1" right after "lowbound<=highbound".
void start_quilmar(int argc, const char* const* argv, const std::string& settings_file = "func.cfg");

}  // namespace Func
