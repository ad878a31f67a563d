// The queue under the pattern of the branch and bound: take the best box,
// put back its two halves, with the queue holding about `range(0)` boxes.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "talvix/pqueue.hpp"

namespace Talvix {
namespace {

using payload = std::vector<double>;  // about the size of a small box

void BM_ExtractThenInsertTwo(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> key(-1.0, 0.0);
  Pqueue::pq_tree<double, payload> q;
  for (long i = 0; i < state.range(0); ++i)
    q = Pqueue::insert<double, payload>(key(random), payload(4, 1.0), q).second;
  for (auto _ : state) {
    // One round: the best comes out, its two halves go in, and the best
    // comes out again, so the size stays put.
    auto out = Pqueue::extract(q);
    q = Pqueue::insert<double, payload>(out.key * 0.5, out.payload, std::move(out.rest)).second;
    q = Pqueue::insert<double, payload>(key(random), out.payload, q).second;
    q = Pqueue::extract(q).rest;
  }
  state.SetItemsProcessed(2 * state.iterations());  // extractions
}
BENCHMARK(BM_ExtractThenInsertTwo)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace Talvix

BENCHMARK_MAIN();
