#pragma once
// general.cfg: the ten parameters of a genetic-algorithm run.
#include <string>

#include "ga/ga_types.hpp"
#include "platform/settings_file.hpp"

namespace Ga_cfg {

// The whole file as key -> value text (the settings-file reader of func.cfg).
platform::key_values map(const std::string& file);

// True exactly for the text "true" ("True", "1", "yes" give false).
bool bool_of_string(const std::string& text);

// Reads the file and converts the ten values, looked up in the order pcross,
// pmut, scaling, elitist, sharing, complex_sharing, evolutive, nbgens,
// nbelems, seed. With `verbose`, each lookup writes "key=value\n" on standard
// error before its conversion. An absent key writes
// "Ga_cfg.read_config: <key> expected in cfg file\n" there and fails with
// Not_found; an echo that standard error refuses writes that line too (as
// far as standard error allows) and fails with the echo's
// Sys_error("standard error: <reason>"); a value that does not convert fails
// with Failure("float_of_string") or Failure("int_of_string"); after the ten, a
// scaling outside 0 .. 3 fails with Failure("Ga_cfg.read_config: scaling cfg").
// Last, the record must pass `check`.
Ga::ga_config read_config(const std::string& file, bool verbose = true);

// Refuses a configuration the engine cannot run without reading or writing
// outside its population, with a Failure naming the check, in this order:
//   "nbelems>=0", "nbelems<=2147483647",
//   "pcross>=0", "pmut>=0", "pcross+pmut<=1" (not a number fails too),
//   "nbelems>=1 or nbgens>=1" (the final phase needs an individual).
// An empty population with nbgens >= 1 passes: its first generation fails in
// scaling with "Ga_scale.normalize".
void check(const Ga::ga_config& cfg);

}  // namespace Ga_cfg
