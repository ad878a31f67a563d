#include "kormel/func_kormel.hpp"

namespace Kormel {

using namespace Func;  // the shared cells, rows and start-up

double precision = 0.001;
long iterations = 10000;
long seed = 0;
double alpha = 0.5;

program_settings kormel_settings(kormel_cells& c) {
  program_settings p;
  // The func.cfg lookups follow the same order as the options. The key of
  // the limit is plural, its option singular.
  p.rows = {disp_row(c),
            dim_row(c),
            func_row(c),
            expr_row(c),
            {&c.precision, "precx", "-precx", "precx : set precision for x (default 0.001)"},
            {&c.alpha, "alpha", "-alpha", "alpha : set alpha (default 0.5)"},
            {&c.iterations, "iterations", "-iteration",
             "iterations : set max number of iterations (default 10000)"},
            {&c.seed, "seed", "-seed", "seed : set seed (default 0)"},
            high_row(c),
            low_row(c)};
  // The simplex: dim + 1 vertices of dim doubles, alive with the matrix.
  p.points_held = {.per_dim = 1, .fixed = 1};
  p.own_settings = [&c] {
    precision = c.precision;
    iterations = c.iterations;
    seed = c.seed;
    alpha = c.alpha;
  };
  return p;
}

void start_kormel(int argc, const char* const* argv, const std::string& settings_file) {
  kormel_cells cells;
  start(cells, kormel_settings(cells), arguments(argc, argv), settings_file);
}

}  // namespace Kormel
