#include "ga/ga_cfg.hpp"

#include <cstdio>
#include <optional>

#include "ga/ga_crossmut.hpp"
#include "platform/conversions.hpp"
#include "platform/failure.hpp"
#include "platform/output.hpp"

namespace Ga_cfg {

platform::key_values map(const std::string& file) { return platform::read_key_values(file); }

bool bool_of_string(const std::string& text) { return text == "true"; }

namespace {

// The lookups of one read_config call: each found key is echoed as
// "key=value" before its value is converted. When the lookup or its echo
// fails in any way (an absent key, a standard error that refuses the echo),
// the missing-key line is written and the same failure goes on, so a lost
// echo ends the run as an absent key does.
class lookups {
 public:
  lookups(platform::key_values m, bool verbose) : map_(std::move(m)), verbose_(verbose) {}

  const std::string& find_val(const std::string& key) const {
    try {
      const auto found = map_.find(key);
      if (found == map_.end()) throw Not_found();
      if (verbose_) platform::write_stderr(key + "=" + found->second + "\n");
      return found->second;
    } catch (...) {
      // Written as well as standard error still allows: the failure that
      // goes on is the lookup's or the echo's, not this line's.
      const std::string missing = "Ga_cfg.read_config: " + key + " expected in cfg file\n";
      std::fwrite(missing.data(), 1, missing.size(), stderr);
      std::fflush(stderr);
      throw;
    }
  }

  double find_float(const std::string& key) const {
    const std::optional<double> v = platform::float_of_string(find_val(key));
    if (!v) throw Failure("float_of_string");
    return *v;
  }

  long find_int(const std::string& key) const {
    const std::optional<long> v = platform::int_of_string(find_val(key));
    if (!v) throw Failure("int_of_string");
    return *v;
  }

  bool find_bool(const std::string& key) const { return bool_of_string(find_val(key)); }

 private:
  platform::key_values map_;
  bool verbose_;
};

Ga::scaling_scheme scaling_of(long value) {
  switch (value) {
    case 0: return Ga::scaling_scheme::scaling_none;
    case 1: return Ga::scaling_scheme::scaling_sigma_truncation;
    case 2: return Ga::scaling_scheme::scaling_power_law;
    case 3: return Ga::scaling_scheme::scaling_ranking;
    default: throw Failure("Ga_cfg.read_config: scaling cfg");
  }
}

}  // namespace

Ga::ga_config read_config(const std::string& file, bool verbose) {
  const lookups m(map(file), verbose);
  // The lookups in their written order, which the echo follows.
  const double pcross = m.find_float("pcross");
  const double pmut = m.find_float("pmut");
  const long scaling = m.find_int("scaling");
  const bool elitist = m.find_bool("elitist");
  const double sharing = m.find_float("sharing");
  const double complex_sharing = m.find_float("complex_sharing");
  const bool evolutive = m.find_bool("evolutive");
  const long nbgens = m.find_int("nbgens");
  const long nbelems = m.find_int("nbelems");
  const long seed = m.find_int("seed");
  Ga::ga_config cfg;
  cfg.seed = seed;
  cfg.nbgens = nbgens;
  cfg.nbelems = nbelems;
  cfg.pcross = pcross;
  cfg.pmut = pmut;
  cfg.scaling = scaling_of(scaling);
  cfg.elitist = elitist;
  cfg.sharing = sharing;
  cfg.complex_sharing = complex_sharing;
  cfg.evolutive = evolutive;
  check(cfg);
  return cfg;
}

void check(const Ga::ga_config& cfg) {
  if (cfg.nbelems < 0) throw Failure("nbelems>=0");
  if (cfg.nbelems > 2147483647L) throw Failure("nbelems<=2147483647");
  Ga_crossmut::band_sizes(cfg.nbelems, cfg.pcross, cfg.pmut);
  if (cfg.nbelems == 0 && cfg.nbgens <= 0) throw Failure("nbelems>=1 or nbgens>=1");
}

}  // namespace Ga_cfg
