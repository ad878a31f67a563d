#include "vespra/start.hpp"

#include "display/graph.hpp"
#include "ga/ga_cfg.hpp"
#include "ga/ga_optimize.hpp"
#include "objective/func.hpp"
#include "platform/failure.hpp"
#include "vespra/func_vespra.hpp"

namespace Vespra {

adapter_settings published_settings() {
  adapter_settings s;
  s.dim = Func::dim;
  s.lowbound = Func::lowbound;
  s.highbound = Func::highbound;
  s.bound_width = Func::bound_width;
  s.stepgen = stepgen;
  s.disp_active = Func::disp_active;
  s.f = Func::f_x;
  return s;
}

void start(const std::string& config_file) {
  L::config = Ga_cfg::read_config(config_file);
  L::settings = published_settings();
  L::display_countdown = 1;
  // 'Q' at the colour map is not the run's end: it passes as a failure.
  if (L::settings.disp_active) Graph::init();
  L::user_arg u;
  try {
    Ga_optimize::Make<L>::opti(u);
  } catch (const Exit&) {
    // 'Q' at a picture of the run: every report is already out.
  }
}

}  // namespace Vespra
