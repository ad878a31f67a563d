// Whole minimisations by the simplex of kormel on Griewank (dim 2 and 10)
// and on a Rosenbrock formula, and the cost of one iteration beyond the
// objective's own evaluations. Built with KORMEL_BENCH_PEERS (by
// kormel/bench_peers.sh, never by the project's build) it runs the same
// problems through GSL's nmsimplex2 and NLopt's LN_NELDERMEAD.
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
#include <string>

#include "formula/expr.hpp"
#include "kormel/simplex.hpp"
#include "objective/testfunctions.hpp"
#include "platform/random.hpp"

#ifdef KORMEL_BENCH_PEERS
#include <gsl/gsl_multimin.h>
#include <nlopt.h>
#endif

namespace {

constexpr double tolerance = 1e-4;  // on the size of the simplex
constexpr long step_limit = 100000;

struct problem {
  const char* name;
  Simplex::objective fitness;  // maximised
  point x0;
  double alpha;
};

// kormel's start point for a seed: u * (high - low) + low per coordinate.
point start_point(std::size_t dim, double low, double high, long seed) {
  Random::init(seed);
  point x0(dim);
  for (double& x : x0) x = Random::float_(1.0) * (high - low) + low;
  return x0;
}

const std::vector<problem>& problems() {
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
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds to evaluate the visited points again, through the same kind of
// call as the methods' (a std::function around the probe).
double replay_seconds(const problem& p, const std::vector<point>& visited) {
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

void kormel(benchmark::State& state, const problem& p) {
  measure(state, p, [&p](probe& f) {
    const Simplex::result r =
        Simplex::simplex(std::ref(f), p.x0, step_limit + 1, p.alpha, tolerance * tolerance,
                         Simplex::no_view());
    return outcome{static_cast<long>(r.iterations - 1), r.best.value};
  });
}

#ifdef KORMEL_BENCH_PEERS

// The peers minimise: they see minus the fitness.
double gsl_objective(const gsl_vector* v, void* params) {
  probe& f = *static_cast<probe*>(params);
  thread_local point x;
  x.assign(v->data, v->data + v->size);
  return -f(x);
}

void gsl(benchmark::State& state, const problem& p) {
  const std::size_t n = p.x0.size();
  measure(state, p, [&p, n](probe& f) {
    gsl_multimin_function fn{gsl_objective, n, &f};
    gsl_vector* x = gsl_vector_alloc(n);
    gsl_vector* step = gsl_vector_alloc(n);
    for (std::size_t k = 0; k < n; ++k) gsl_vector_set(x, k, p.x0[k]);
    gsl_vector_set_all(step, p.alpha);
    gsl_multimin_fminimizer* s = gsl_multimin_fminimizer_alloc(gsl_multimin_fminimizer_nmsimplex2, n);
    gsl_multimin_fminimizer_set(s, &fn, x, step);
    long steps = 0;
    while (steps < step_limit) {
      ++steps;
      if (gsl_multimin_fminimizer_iterate(s)) break;
      if (gsl_multimin_test_size(gsl_multimin_fminimizer_size(s), tolerance) == GSL_SUCCESS) break;
    }
    const double value = -gsl_multimin_fminimizer_minimum(s);
    gsl_multimin_fminimizer_free(s);
    gsl_vector_free(step);
    gsl_vector_free(x);
    return outcome{steps, value};
  });
}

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

#endif

void register_all() {
  for (const problem& p : problems()) {
    benchmark::RegisterBenchmark((std::string("kormel/") + p.name).c_str(),
                                 [&p](benchmark::State& s) { kormel(s, p); });
#ifdef KORMEL_BENCH_PEERS
    benchmark::RegisterBenchmark((std::string("gsl_nmsimplex2/") + p.name).c_str(),
                                 [&p](benchmark::State& s) { gsl(s, p); });
    benchmark::RegisterBenchmark((std::string("nlopt_neldermead/") + p.name).c_str(),
                                 [&p](benchmark::State& s) { nlopt(s, p); });
#endif
  }
}

}  // namespace

// "--start-points" prints each problem's start point and edge length, for
// the scipy script, instead of running the benchmarks.
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--start-points") == 0) {
    for (const problem& p : problems()) {
      std::printf("%s %.17g", p.name, p.alpha);
      for (double x : p.x0) std::printf(" %.17g", x);
      std::printf("\n");
    }
    return 0;
  }
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
