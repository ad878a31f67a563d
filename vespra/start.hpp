#pragma once
// The start of vespra once the settings are published.
#include <string>

#include "vespra/local.hpp"

namespace Vespra {

// The adapter's settings and objective as the start-up published them.
adapter_settings published_settings();

// Reads `config_file` (its ten values echoed on standard error), takes the
// published settings, shows the colour map and waits when the display is
// active, then runs the engine over the adapter. 'Q' at a picture of the run
// ends it quietly; 'Q' at the colour map's wait passes as Exit.
void start(const std::string& config_file = "general.cfg");

}  // namespace Vespra
