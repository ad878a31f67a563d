// Time until the colour map shows: Graph::show_map (the first part of
// Graph::init, 500,000 evaluations of f_x, the painting of 250,000 pixels and
// their copy to the window) on a private X server, for the default objective
// as a test function and as the default formula, with the evaluations alone
// for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "display/graph.hpp"
#include "display/testing/virtual_screen.hpp"
#include "formula/expr.hpp"
#include "objective/func.hpp"
#include "objective/testfunctions.hpp"

namespace {

constexpr const char* default_formula = "sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.";

void use_objective(long which) {
  Func::dim = 2, Func::pi = std::acos(-1.0);
  Func::lowbound = -20, Func::highbound = 20, Func::bound_width = 40;
  if (which == 0) {
    Func::f_x = Func::griewank_x;
  } else {
    Func::f_x = Expr::eval(string2expr(default_formula));
  }
}

void BM_ShowMap(benchmark::State& state) {
  static testing_x::virtual_screen screen;
  setenv("DISPLAY", screen.name().c_str(), 1);
  use_objective(state.range(0));
  for (auto _ : state) {
    Graph::show_map();
    Graphics::flush();  // the server has drawn everything
  }
  Graphics::close_graph();
}
BENCHMARK(BM_ShowMap)->ArgName("formula")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Evaluations(benchmark::State& state) {
  use_objective(state.range(0));
  point p(2);
  for (auto _ : state) {
    double sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < Graph::size; ++i) {
        for (int j = 0; j < Graph::size; ++j) {
          p[0] = i * 40.0 / 500 - 20, p[1] = j * 40.0 / 500 - 20;
          sum += Func::f_x(p);
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Evaluations)->ArgName("formula")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
