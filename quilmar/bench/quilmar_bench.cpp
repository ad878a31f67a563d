// Cost of quilmar's steps: the whole step on the Griewank fitness, the
// objective alone, and the step on a constant objective, whose time is the
// loop's own cost (Gaussian deviates, candidate, wrap, acceptance, the
// report formatted every 100 steps). bench_peers.sh sets them beside
// GSL's simulated annealing (peers/gsl_siman_bench.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "objective/func.hpp"
#include "objective/testfunctions.hpp"
#include "platform/random.hpp"
#include "quilmar/local_search.hpp"
#include "quilmar/report.hpp"

namespace {

// No window; the reports are formatted as the program formats them but not
// written, so that no output device enters the figures.
struct formatting_view : Quilmar::search_view {
  std::string text;
  void init() override {}
  long picture(const point&, const point&) override { return 1; }
  void report(const point& x, double fx) override {
    Quilmar::format_report(text, x, fx);
    benchmark::DoNotOptimize(text.data());
  }
};

Quilmar::search_settings settings(long dim) {
  Quilmar::search_settings s;
  s.dim = dim;
  s.box = {-20.0, 20.0, 40.0};
  s.stepgen = 100;
  s.inct = 0.1;
  s.dep = 5.0;
  s.ddep = 1.0;
  return s;
}

void steps(benchmark::State& state, const Quilmar::objective& f) {
  const long dim = state.range(0);
  Func::dim = dim;
  Func::pi = std::acos(-1.0);
  Random::init(0);
  formatting_view view;
  Quilmar::search quilmar(settings(dim), f, [] { return Random::float_(1.0); }, view);
  quilmar.begin();
  for (auto _ : state) quilmar.step();
  benchmark::DoNotOptimize(quilmar.current_value());
  state.SetItemsProcessed(state.iterations());
}

void step_griewank(benchmark::State& state) { steps(state, Func::griewank_x); }

void step_constant_objective(benchmark::State& state) {
  steps(state, [](const point& x) { return x.empty() ? 0.0 : 1.0; });
}

void griewank_alone(benchmark::State& state) {
  const long dim = state.range(0);
  Func::dim = dim;
  const Quilmar::objective f = Func::griewank_x;  // called as the search calls it
  point x(static_cast<std::size_t>(dim));
  for (long i = 0; i < dim; ++i) x[i] = 0.37 * static_cast<double>(i) - 1.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(f(x));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(step_griewank)->Arg(2)->Arg(10);
BENCHMARK(griewank_alone)->Arg(2)->Arg(10);
BENCHMARK(step_constant_objective)->Arg(2)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
