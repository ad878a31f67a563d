#include "ga/ga_cfg.hpp"

#include "platform/failure.hpp"

namespace Ga_cfg {

platform::key_values map(const std::string& file) { return platform::read_key_values(file); }

bool bool_of_string(const std::string& text) { return text == "true"; }

Ga::ga_config read_config(const std::string&, bool) { throw Failure("Ga_cfg.read_config"); }

void check(const Ga::ga_config&) {}

}  // namespace Ga_cfg
