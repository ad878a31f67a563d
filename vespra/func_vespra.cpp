#include "vespra/func_vespra.hpp"

#include "platform/failure.hpp"

namespace Vespra {

long stepgen = 100;

Func::program_settings settings_table(cells& c) {
  Func::program_settings p;
  // func.cfg is looked up in the order of the option table.
  p.rows = {Func::disp_row(c),
            Func::dim_row(c),
            Func::func_row(c),
            {&c.stepgen, "step", "-step", "num : set stepgen to num (default 100)"},
            Func::expr_row(c),
            Func::high_row(c),
            Func::low_row(c)};
  p.echo_lookups = true;
  p.functions = Func::genetic_catalogue();
  // The reports test gen mod stepgen, so the period must be positive.
  p.own_settings = [&c] {
    if (c.stepgen < 1) throw Failure("stepgen>=1");
    stepgen = c.stepgen;
  };
  return p;
}

void start_up(int argc, const char* const* argv, const std::string& settings_file) {
  cells c;
  Func::start(c, settings_table(c), Func::arguments(argc, argv), settings_file);
}

}  // namespace Vespra
