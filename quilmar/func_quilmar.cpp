#include "quilmar/func_quilmar.hpp"

#include "platform/failure.hpp"

namespace Func {

long seed = 0;
long stepgen = 100;
double inct = 0.1;
double dep = 5.0;
double ddep = 1.0;

program_settings quilmar_settings(quilmar_cells& c) {
  program_settings p;
  // In the order of the usage text. "-disp" keeps the common help, although
  // the display is on by default here.
  p.rows = {disp_row(c),
            dim_row(c),
            func_row(c),
            {&c.stepgen, "step", "-step", "num : set stepgen to num (default 100)"},
            {&c.seed, "seed", "-seed", "seed : set seed  (default 0)"},
            expr_row(c),
            {&c.inct, "inct", "-inct", "inct : set inct (default 0.1)"},
            {&c.dep, "dep", "-dep", "high : set dep (default 5.0)"},
            {&c.ddep, "ddep", "-ddep", "high : set ddep (default 1.0)"},
            high_row(c),
            low_row(c)};
  p.lookup_keys = {"disp", "dim", "seed", "func", "step", "expr",
                   "inct", "dep",  "ddep", "high", "low"};
  p.echo_lookups = true;
  p.functions = genetic_catalogue();  // the fitness form of Schwefel
  p.own_settings = [&c] {
    seed = c.seed;
    if (c.stepgen < 1) throw Failure("stepgen>=1");
    stepgen = c.stepgen;
    // Any double is taken: the search's arithmetic stays defined for every
    // value, infinities and NaN included.
    inct = c.inct;
    dep = c.dep;
    ddep = c.ddep;
  };
  return p;
}

void start_quilmar(int argc, const char* const* argv, const std::string& settings_file) {
  quilmar_cells cells;
  start(cells, quilmar_settings(cells), arguments(argc, argv), settings_file);
}

}  // namespace Func
