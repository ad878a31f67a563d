#include "vespra/func_vespra.hpp"

#include "platform/failure.hpp"

namespace Func {

long stepgen = 100;

program_settings vespra_settings(vespra_cells& c) {
  program_settings p;
  // func.cfg is looked up in the order of the option table.
  p.rows = {disp_row(c),
            dim_row(c),
            func_row(c),
            {&c.stepgen, "step", "-step", "num : set stepgen to num (default 100)"},
            expr_row(c),
            high_row(c),
            low_row(c)};
  p.echo_lookups = true;
  p.functions = genetic_catalogue();
  // The reports test gen mod stepgen, so the period must be positive.
  p.own_settings = [&c] {
    if (c.stepgen < 1) throw Failure("stepgen>=1");
    stepgen = c.stepgen;
  };
  return p;
}

void start_vespra(int argc, const char* const* argv, const std::string& settings_file) {
  vespra_cells cells;
  start(cells, vespra_settings(cells), arguments(argc, argv), settings_file);
}

}  // namespace Func
