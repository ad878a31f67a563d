// Whole minimisations by the simplex of kormel on Griewank (dim 2 and 10)
// and on a Rosenbrock formula, and the cost of one iteration beyond the
// objective's own evaluations (simplex_measure.hpp). Its peers, on the same
// problems, are in peers/ (bench_peers.sh runs them).
#include "kormel/bench/simplex_measure.hpp"

namespace {

using namespace Simplex_bench;

void kormel(benchmark::State& state, const problem& p) {
  measure(state, p, [&p](probe& f) {
    const Simplex::result r = Simplex::simplex(
        {std::ref(f), step_limit + 1, p.alpha, tolerance * tolerance}, p.x0, Simplex::no_view());
    return outcome{static_cast<long>(r.iterations - 1), r.best.value};
  });
}

}  // namespace

int main(int argc, char** argv) { return run_main(argc, argv, "kormel", kormel); }
