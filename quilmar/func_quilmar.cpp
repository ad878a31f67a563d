#include "quilmar/func_quilmar.hpp"

#include "platform/failure.hpp"

namespace Quilmar {

long seed = 0;
long stepgen = 100;
double inct = 0.1;
double dep = 5.0;
double ddep = 1.0;

Func::program_settings settings_table(cells& c) {
  Func::program_settings p;
  // In the order of the usage text. "-disp" keeps the common help, although
  // the display is on by default here.
  p.rows = {Func::disp_row(c),
            Func::dim_row(c),
            Func::func_row(c),
            {&c.stepgen, "step", "-step", "num : set stepgen to num (default 100)"},
            {&c.seed, "seed", "-seed", "seed : set seed  (default 0)"},
            Func::expr_row(c),
            {&c.inct, "inct", "-inct", "inct : set inct (default 0.1)"},
            {&c.dep, "dep", "-dep", "high : set dep (default 5.0)"},
            {&c.ddep, "ddep", "-ddep", "high : set ddep (default 1.0)"},
            Func::high_row(c),
            Func::low_row(c)};
  p.lookup_keys = {"disp", "dim", "seed", "func", "step", "expr",
                   "inct", "dep",  "ddep", "high", "low"};
  p.echo_lookups = true;
  p.functions = Func::genetic_catalogue();  // the fitness form of Schwefel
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

void start_up(int argc, const char* const* argv, const std::string& settings_file) {
  cells c;
  Func::start(c, settings_table(c), Func::arguments(argc, argv), settings_file);
}

}  // namespace Quilmar
