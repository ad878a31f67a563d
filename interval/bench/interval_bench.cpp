// Interval operations of this library against Boost.Interval on the same
// inputs. Boost's default policies have no transcendental functions, so its
// exp, cos and the griewank chain use rounded_transc_std (the C library
// under directed rounding, which is not a proven enclosure).
#include <benchmark/benchmark.h>

#include <boost/numeric/interval.hpp>
#include <random>
#include <vector>

#include "interval/interval.hpp"

namespace {

namespace bi = boost::numeric::interval_lib;
using Boost = boost::numeric::interval<double>;
using BoostTransc =
    boost::numeric::interval<double, bi::policies<bi::save_state<bi::rounded_transc_std<double>>,
                                                  bi::checking_strict<double>>>;
using Interval::interval;

// The length of each input vector and the number of operations in each timed iteration.
constexpr int count = 1024;

// Intervals in [-10, 10] of width up to 2 (divisors kept away from 0).
std::vector<interval> inputs(unsigned seed, bool positive = false) {
  // Each interval is [c, c + w] with w in [0, 2); when positive is set, c starts at 1.0, so every
  // divisor's lower bound is at least 1 and none contains 0.
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> centre(positive ? 1.0 : -10.0, 10.0), width(0.0, 2.0);
  std::vector<interval> v;
  for (int i = 0; i < count; ++i) {
    const double c = centre(g), w = width(g);
    v.push_back({c, c + w});
  }
  return v;
}

// Rebuilds each interval from its low and high bounds in the other library's type, so both
// libraries start from the same endpoints.
template <class I>
std::vector<I> as(const std::vector<interval>& v) {
  std::vector<I> out;
  for (const interval& a : v) out.emplace_back(a.low, a.high);
  return out;
}

// Distinct seeds give the two operands of a binary operation different values; the vectors are
// built once at start-up and shared by both libraries' benchmarks.
const std::vector<interval> xs = inputs(1), ys = inputs(2), divisors = inputs(3, true);

// Each timed iteration applies op to all 1024 pairs; SetItemsProcessed then reports a rate per
// operation rather than per pass.
template <class I, class Op>
void run_binary(benchmark::State& state, const std::vector<I>& a, const std::vector<I>& b, Op op) {
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(op(a[i], b[i]));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

template <class I, class Op>
void run_unary(benchmark::State& state, const std::vector<I>& a, Op op) {
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(op(a[i]));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void ours_add(benchmark::State& s) { run_binary(s, xs, ys, [](interval a, interval b) { return a + b; }); }
void boost_add(benchmark::State& s) {
  // The as<Boost> conversions run before run_binary is entered, so they stay outside the timed
  // loop.
  run_binary(s, as<Boost>(xs), as<Boost>(ys), [](const Boost& a, const Boost& b) { return a + b; });
}
void ours_mul(benchmark::State& s) { run_binary(s, xs, ys, [](interval a, interval b) { return a * b; }); }
void boost_mul(benchmark::State& s) {
  run_binary(s, as<Boost>(xs), as<Boost>(ys), [](const Boost& a, const Boost& b) { return a * b; });
}
void ours_div(benchmark::State& s) { run_binary(s, xs, divisors, [](interval a, interval b) { return a / b; }); }
void boost_div(benchmark::State& s) {
  run_binary(s, as<Boost>(xs), as<Boost>(divisors), [](const Boost& a, const Boost& b) { return a / b; });
}
void ours_pow3(benchmark::State& s) { run_unary(s, xs, [](interval a) { return Interval::pow_I_i(a, 3); }); }
void boost_pow3(benchmark::State& s) { run_unary(s, as<Boost>(xs), [](const Boost& a) { return pow(a, 3); }); }
void ours_exp(benchmark::State& s) { run_unary(s, xs, Interval::exp_I); }
// Boost's exp is available only through the transcendental policy type, hence BoostTransc here and
// for cos.
void boost_exp(benchmark::State& s) {
  run_unary(s, as<BoostTransc>(xs), [](const BoostTransc& a) { return exp(a); });
}
void ours_cos(benchmark::State& s) { run_unary(s, xs, Interval::cos_I); }
void boost_cos(benchmark::State& s) {
  run_unary(s, as<BoostTransc>(xs), [](const BoostTransc& a) { return cos(a); });
}

// sum(x_i^2 / 4000) - prod(cos(x_i / sqrt(i))) + 1 over a box of dimension 10,
// written as the formula evaluator computes it.
constexpr int dim = 10;

// Inputs are taken ten at a time as the coordinates of one box: start + dim <= count gives 102
// boxes (start 0 to 1010), leaves the last four inputs unused, and makes 102 the item count of
// each iteration.
void ours_griewank(benchmark::State& state) {
  for (auto _ : state) {
    for (int start = 0; start + dim <= count; start += dim) {
      interval sum = Interval::zero_I(), product = Interval::one_I();
      for (int i = 1; i <= dim; ++i) {
        const interval x = xs[start + i - 1];
        // pow_I_i with exponent 2 plays the part that square plays on the Boost side.
        sum = sum + Interval::pow_I_i(x, 2) / 4000.0;
        product = product * Interval::cos_I(x / Interval::sqrt_I(Interval::float_i(i)));
      }
      benchmark::DoNotOptimize(sum - product + 1.0);
    }
  }
  state.SetItemsProcessed(state.iterations() * (count / dim));
}

void boost_griewank(benchmark::State& state) {
  // Converted once, before timing, rather than inside the loop.
  const std::vector<BoostTransc> b = as<BoostTransc>(xs);
  for (auto _ : state) {
    for (int start = 0; start + dim <= count; start += dim) {
      BoostTransc sum(0.0), product(1.0);
      for (int i = 1; i <= dim; ++i) {
        const BoostTransc& x = b[start + i - 1];
        sum = sum + square(x) / 4000.0;
        // BoostTransc(i) is the point interval [i, i], so the square root and the division run in
        // interval arithmetic, as they do on our side.
        product = product * cos(x / sqrt(BoostTransc(i)));
      }
      benchmark::DoNotOptimize(sum - product + 1.0);
    }
  }
  state.SetItemsProcessed(state.iterations() * (count / dim));
}

// Our benchmark and Boost's are registered in adjacent pairs, so the two results for each
// operation appear together.
BENCHMARK(ours_add);
BENCHMARK(boost_add);
BENCHMARK(ours_mul);
BENCHMARK(boost_mul);
BENCHMARK(ours_div);
BENCHMARK(boost_div);
BENCHMARK(ours_pow3);
BENCHMARK(boost_pow3);
BENCHMARK(ours_exp);
BENCHMARK(boost_exp);
BENCHMARK(ours_cos);
BENCHMARK(boost_cos);
BENCHMARK(ours_griewank);
BENCHMARK(boost_griewank);

}  // namespace

BENCHMARK_MAIN();
