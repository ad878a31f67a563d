#pragma once
// The problems and the measurement shared by kormel's simplex benchmark
// (simplex_bench) and its peers (peers/: GSL's nmsimplex2, NLopt's
// LN_NELDERMEAD), so that every method runs the same problems from the same
// start points and is timed the same way.
//
// Every method starts from the same point (kormel's start point for seed 0),
// with the same edge length and a stopping tolerance of 1e-4 on the size of
// the simplex (kormel: squared best-to-worst distance 1e-8; GSL: mean vertex
// distance to the centroid; NLopt: absolute change of x).
//
// Counters per run: steps (iterations of the method; NLopt reports none),
// evals, value (the fitness reached), and the method's own time:
// overhead_ns_per_step and overhead_ns_per_eval are the run's time minus the
// time of evaluating the same points again, per step and per evaluation.
#include <time.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formula/expr.hpp"
#include "kormel/simplex.hpp"
#include "objective/testfunctions.hpp"
#include "platform/random.hpp"

namespace Simplex_bench {

namespace Simplex = Kormel::Simplex;

constexpr double tolerance = 1e-4;  // on the size of the simplex
constexpr long step_limit = 100000;

struct problem {
  const char* name;
  Simplex::objective fitness;  // maximised
  point x0;
  double alpha;
};

// kormel's start point for a seed: u * (high - low) + low per coordinate.
inline point start_point(std::size_t dim, double low, double high, long seed) {
  Random::init(seed);
  point x0(dim);
  for (double& x : x0) x = Random::float_(1.0) * (high - low) + low;
  return x0;
}

inline const std::vector<problem>& problems() {
  static const std::vector<problem> all = {
      {"griewank2", Func::griewank_x, start_point(2, -20, 20, 0), 0.5},
      {"griewank10", Func::griewank_x, start_point(10, -20, 20, 0), 0.5},
      {"rosenbrock2", Expr::eval(string2expr("0.-(100.*(x2-x1^2)^2+(1.-x1)^2)")),
       start_point(2, -2, 2, 0), 0.5},
  };
  return all;
}

// The objective as the methods see it: counts its calls and, on the first
// run, keeps the points for the replay.
struct probe {
  const problem* p;
  long evaluations = 0;
  bool recording = false;
  std::vector<point> visited;
  double operator()(const point& x) {
    ++evaluations;
    if (recording) visited.push_back(x);
    return p->fitness(x);
  }
};

// The thread's processor time in seconds: the machine may be shared, so
// wall time would count other processes' work.
inline double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds to evaluate the visited points again, through the same kind of
// call as the methods' (a std::function around the probe).
inline double replay_seconds(const problem& p, const std::vector<point>& visited) {
  double sink = 0.0;
  probe f{&p, 0, false, {}};
  const Simplex::objective call = std::ref(f);
  const int rounds = 200;
  const double start = cpu_seconds();
  for (int r = 0; r < rounds; ++r)
    for (const point& x : visited) sink += call(x);
  benchmark::DoNotOptimize(sink);
  return (cpu_seconds() - start) / rounds;
}

struct outcome {
  long steps;  // -1 when the method does not report them
  double value;
};

// Runs a method repeatedly and reports the counters.
template <class Method>
void measure(benchmark::State& state, const problem& p, Method method) {
  probe f{&p, 0, true, {}};
  outcome first = method(f);
  f.recording = false;
  const long evaluations = f.evaluations;
  const double objective_seconds = replay_seconds(p, f.visited);
  double total = 0.0;
  long runs = 0;
  for (auto _ : state) {
    f.evaluations = 0;
    const double start = cpu_seconds();
    const outcome o = method(f);
    total += cpu_seconds() - start;
    benchmark::DoNotOptimize(o.value);
    ++runs;
  }
  const double own = total / runs - objective_seconds;
  state.counters["evals"] = static_cast<double>(evaluations);
  state.counters["value"] = first.value;
  state.counters["overhead_ns_per_eval"] = own * 1e9 / static_cast<double>(evaluations);
  if (first.steps > 0) {
    state.counters["steps"] = static_cast<double>(first.steps);
    state.counters["ns_per_step"] = total / runs * 1e9 / static_cast<double>(first.steps);
    state.counters["overhead_ns_per_step"] = own * 1e9 / static_cast<double>(first.steps);
  }
}

// Registers "<method>/<problem>" for every problem and runs the benchmarks.
// "--start-points" prints each problem's start point and edge length
// instead, for the scipy peer (peers/scipy_fmin.py).
template <class Run>
int run_main(int argc, char** argv, const char* method, Run run) {
  if (argc > 1 && std::strcmp(argv[1], "--start-points") == 0) {
    for (const problem& p : problems()) {
      std::printf("%s %.17g", p.name, p.alpha);
      for (double x : p.x0) std::printf(" %.17g", x);
      std::printf("\n");
    }
    return 0;
  }
  for (const problem& p : problems())
    benchmark::RegisterBenchmark((std::string(method) + "/" + p.name).c_str(),
                                 [&p, run](benchmark::State& s) { run(s, p); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace Simplex_bench
