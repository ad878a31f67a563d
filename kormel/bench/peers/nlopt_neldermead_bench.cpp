// kormel's simplex benchmark through NLopt's LN_NELDERMEAD: the same
// problems, start points, edge length and tolerance
// (../simplex_measure.hpp). NLopt maximises the fitness itself and reports
// no step count.
#include <nlopt.h>

#include "kormel/bench/simplex_measure.hpp"

namespace {

using namespace Simplex_bench;

double nlopt_objective(unsigned n, const double* x, double*, void* data) {
  probe& f = *static_cast<probe*>(data);
  thread_local point p;
  p.assign(x, x + n);
  return f(p);
}

void nlopt(benchmark::State& state, const problem& p) {
  const unsigned n = static_cast<unsigned>(p.x0.size());
  measure(state, p, [&p, n](probe& f) {
    nlopt_opt opt = nlopt_create(NLOPT_LN_NELDERMEAD, n);
    nlopt_set_max_objective(opt, nlopt_objective, &f);
    nlopt_set_initial_step1(opt, p.alpha);
    nlopt_set_xtol_abs1(opt, tolerance);
    nlopt_set_maxeval(opt, 100 * static_cast<int>(step_limit));
    point x = p.x0;
    double value = 0.0;
    nlopt_optimize(opt, x.data(), &value);
    nlopt_destroy(opt);
    return outcome{-1, value};
  });
}

}  // namespace

int main(int argc, char** argv) { return run_main(argc, argv, "nlopt_neldermead", nlopt); }
