// kormel's simplex benchmark through GSL's nmsimplex2: the same problems,
// start points, edge length and tolerance (../simplex_measure.hpp). GSL
// minimises: it sees minus the fitness.
#include <gsl/gsl_multimin.h>

#include "kormel/bench/simplex_measure.hpp"

namespace {

using namespace Simplex_bench;

// GSL hands the point over as a gsl_vector; its data are copied into a thread_local point, whose
// storage is reused from call to call, and the fitness is negated because GSL minimises.
double gsl_objective(const gsl_vector* v, void* params) {
  probe& f = *static_cast<probe*>(params);
  thread_local point x;
  x.assign(v->data, v->data + v->size);
  return -f(x);
}

void gsl(benchmark::State& state, const problem& p) {
  const std::size_t n = p.x0.size();
  // Each call of the lambda allocates, runs and frees its own minimiser, so every repetition timed
  // by measure starts from the same state.
  measure(state, p, [&p, n](probe& f) {
    gsl_multimin_function fn{gsl_objective, n, &f};
    gsl_vector* x = gsl_vector_alloc(n);
    gsl_vector* step = gsl_vector_alloc(n);
    for (std::size_t k = 0; k < n; ++k) gsl_vector_set(x, k, p.x0[k]);
    gsl_vector_set_all(step, p.alpha);
    gsl_multimin_fminimizer* s = gsl_multimin_fminimizer_alloc(gsl_multimin_fminimizer_nmsimplex2, n);
    gsl_multimin_fminimizer_set(s, &fn, x, step);
    // A step is counted before it is tried, so one whose iterate reports an error still counts;
    // the loop ends at step_limit, on an iterate error or once the size test meets tolerance.
    long steps = 0;
    while (steps < step_limit) {
      ++steps;
      if (gsl_multimin_fminimizer_iterate(s)) break;
      if (gsl_multimin_test_size(gsl_multimin_fminimizer_size(s), tolerance) == GSL_SUCCESS) break;
    }
    // Negated back, so the value counter is a fitness like kormel's.
    const double value = -gsl_multimin_fminimizer_minimum(s);
    gsl_multimin_fminimizer_free(s);
    gsl_vector_free(step);
    gsl_vector_free(x);
    return outcome{steps, value};
  });
}

}  // namespace

int main(int argc, char** argv) { return run_main(argc, argv, "gsl_nmsimplex2", gsl); }
