// Cost of one evaluation of each test function, on a point and on a box, in
// ten dimensions.
#include <benchmark/benchmark.h>

#include <cmath>

#include "objective/func.hpp"
#include "objective/testfunctions.hpp"
#include "objective/testfunctions_interval.hpp"

namespace {

// Both forms set Func::dim to this and build arguments with exactly this many coordinates.
constexpr long kDim = 10;

template <double (*F)(const point&)>
void point_form(benchmark::State& state) {
  Func::dim = kDim;
  // acos(-1) gives the double nearest pi; each benchmark sets it before timing.
  Func::pi = std::acos(-1.0);
  point x(kDim);
  // The coordinates step by 0.37 from -1.5, so x[0] = -1.5 and x[9] = 1.83; the same point is
  // evaluated on every iteration.
  for (long i = 0; i < kDim; ++i) x[i] = 0.37 * static_cast<double>(i) - 1.5;
  // DoNotOptimize keeps the result alive so the call is not removed from the timed loop.
  for (auto _ : state) benchmark::DoNotOptimize(F(x));
}

template <Interval::interval (*F)(const Interval::box&)>
void box_form(benchmark::State& state) {
  Func::dim = kDim;
  Func::pi = std::acos(-1.0);
  Interval::box b(kDim);
  for (long i = 0; i < kDim; ++i) {
    const double low = 0.37 * static_cast<double>(i) - 1.5;
    // Each box is 0.25 wide and starts at the coordinate the point form uses.
    b[i] = {low, low + 0.25};
  }
  for (auto _ : state) benchmark::DoNotOptimize(F(b));
}

// Each of the six functions is registered once in its point form and once in its box form.
BENCHMARK(point_form<Func::griewank_x>);
BENCHMARK(point_form<Func::ackley_x>);
BENCHMARK(point_form<Func::rastrigin_x>);
BENCHMARK(point_form<Func::schwefel_x>);
BENCHMARK(point_form<Func::micha_x>);
BENCHMARK(point_form<Func::helice_x>);
BENCHMARK(box_form<Func::griewank_X>);
BENCHMARK(box_form<Func::ackley_X>);
BENCHMARK(box_form<Func::rastrigin_X>);
BENCHMARK(box_form<Func::schwefel_X>);
BENCHMARK(box_form<Func::micha_X>);
BENCHMARK(box_form<Func::helice_X>);

}  // namespace

BENCHMARK_MAIN();
