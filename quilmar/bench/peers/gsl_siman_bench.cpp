// The peer: GSL's simulated annealing (gsl_siman_solve) with a move and an
// acceptance comparable to quilmar's: every coordinate moved by a Gaussian
// deviate times the step size and wrapped into the box, a worse point kept
// with probability exp(-loss / T). It minimises, so the energy is minus the
// same Griewank fitness that quilmar maximises. The Gaussian deviates come
// from gsl_ran_gaussian (the polar method, as quilmar's own) or from GSL's
// faster ziggurat, gsl_ran_gaussian_ziggurat; the fair comparison takes
// GSL's fastest. Built with -DBUILD_PEERS=ON when GSL is found (quilmar/bench/
// bench_peers.sh installs it); no program links it.
#include <benchmark/benchmark.h>
#include <gsl/gsl_randist.h>
#include <gsl/gsl_rng.h>
#include <gsl/gsl_siman.h>

#include <cmath>
#include <vector>

#include "objective/func.hpp"
#include "objective/testfunctions.hpp"

namespace {

constexpr double lowbound = -20.0, highbound = 20.0, bound_width = 40.0;

std::size_t dim = 2;
long moves = 0;    // take_step calls: one per step
double (*gaussian)(const gsl_rng*, double) = gsl_ran_gaussian;
bool constant_energy = false;
point as_point;    // the coordinates handed to the objective, without allocating

double energy(void* xp) {
  const double* x = static_cast<const double*>(xp);
  as_point.assign(x, x + dim);
  if (constant_energy) return -1.0;
  return -Func::griewank_x(as_point);
}

void take_step(const gsl_rng* r, void* xp, double step_size) {
  ++moves;
  double* x = static_cast<double*>(xp);
  for (std::size_t i = 0; i < dim; ++i) {
    x[i] += gaussian(r, 1.0) * step_size;
    if (x[i] > highbound) x[i] -= bound_width;
    else if (x[i] < lowbound) x[i] += bound_width;
  }
}

double distance(void* a, void* b) {
  const double* x = static_cast<const double*>(a);
  const double* y = static_cast<const double*>(b);
  double s = 0.0;
  for (std::size_t i = 0; i < dim; ++i) s += (x[i] - y[i]) * (x[i] - y[i]);
  return std::sqrt(s);
}

using deviate = double (*)(const gsl_rng*, double);

void solve(benchmark::State& state, bool constant, deviate method) {
  dim = static_cast<std::size_t>(state.range(0));
  gaussian = method;
  Func::dim = static_cast<long>(dim);
  constant_energy = constant;
  as_point.resize(dim);
  gsl_rng_env_setup();
  gsl_rng* r = gsl_rng_alloc(gsl_rng_default);
  // One try per step, 100 steps per temperature, 70 temperatures: about
  // 7000 steps per solve.
  const gsl_siman_params_t params{1, 100, 5.0, 1.0, 1.0, 1.01, 0.5};
  moves = 0;
  std::vector<double> x(dim, 1.0);
  for (auto _ : state) {
    gsl_siman_solve(r, x.data(), energy, take_step, distance, nullptr, nullptr, nullptr, nullptr,
                    dim * sizeof(double), params);
  }
  state.SetItemsProcessed(moves);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate |
                                                         benchmark::Counter::kInvert);
  gsl_rng_free(r);
}

void gsl_step_griewank(benchmark::State& state, deviate method) { solve(state, false, method); }
void gsl_step_constant_energy(benchmark::State& state, deviate method) {
  solve(state, true, method);
}

void gsl_energy_alone(benchmark::State& state) {
  dim = static_cast<std::size_t>(state.range(0));
  Func::dim = static_cast<long>(dim);
  constant_energy = false;
  std::vector<double> x(dim);
  for (std::size_t i = 0; i < dim; ++i) x[i] = 0.37 * static_cast<double>(i) - 1.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(energy(x.data()));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(gsl_step_griewank, polar, gsl_ran_gaussian)->Arg(2)->Arg(10);
BENCHMARK_CAPTURE(gsl_step_griewank, ziggurat, gsl_ran_gaussian_ziggurat)->Arg(2)->Arg(10);
BENCHMARK(gsl_energy_alone)->Arg(2)->Arg(10);
BENCHMARK_CAPTURE(gsl_step_constant_energy, polar, gsl_ran_gaussian)->Arg(2)->Arg(10);
BENCHMARK_CAPTURE(gsl_step_constant_energy, ziggurat, gsl_ran_gaussian_ziggurat)->Arg(2)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
