#include "vespra/start.hpp"

#include "ga/ga_cfg.hpp"
#include "ga/ga_optimize.hpp"
#include "objective/func.hpp"
#include "display/graph.hpp"
#include "platform/failure.hpp"
#include "vespra/local.hpp"

namespace Local {

void start(const std::string& config_file) {
  L::config = Ga_cfg::read_config(config_file);
  L::display_countdown = 1;
  // 'Q' at the colour map is not the run's end: it passes as a failure.
  if (Func::disp_active) Graph::init();
  L::user_arg u;
  try {
    Ga_optimize::Make<L>::opti(u);
  } catch (const Exit&) {
    // 'Q' at a picture of the run: every report is already out.
  }
}

}  // namespace Local
