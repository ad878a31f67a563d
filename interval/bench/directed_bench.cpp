// Cost of a directed operation on the x87 unit, against the plain double
// operation and against the same operation bracketed by fesetround.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <cmath>
#include <random>
#include <vector>

#include "interval/chcw.hpp"

namespace {

// The 1024 operands are drawn once, on first call, from a fixed seed, so every benchmark and every
// run sees the same values; the range [0.5, 100) keeps them positive and away from zero, so sqrt,
// log and division stay defined.
const std::vector<double>& inputs() {
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> d(0.5, 100.0);
    std::vector<double> v(1024);
    for (auto& x : v) x = d(rng);
    return v;
  }();
  return values;
}

// Each timed iteration feeds the operation two neighbouring inputs; masking with 1023 wraps the
// index, so at i = 1023 x is v[1023] and y is v[0]. DoNotOptimize keeps the result alive, so the
// call cannot be removed.
template <class Op>
void run(benchmark::State& state, Op op) {
  const auto& v = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    const double x = v[i & 1023], y = v[(i + 1) & 1023];
    benchmark::DoNotOptimize(op(x, y));
    ++i;
  }
}

// The plain operation, rounded to nearest.
void plain_add(benchmark::State& s) { run(s, [](double x, double y) { return x + y; }); }
void plain_mul(benchmark::State& s) { run(s, [](double x, double y) { return x * y; }); }
void plain_div(benchmark::State& s) { run(s, [](double x, double y) { return x / y; }); }
void plain_sqrt(benchmark::State& s) { run(s, [](double x, double) { return std::sqrt(x); }); }
void plain_exp(benchmark::State& s) { run(s, [](double x, double) { return std::exp(x); }); }
void plain_log(benchmark::State& s) { run(s, [](double x, double) { return std::log(x); }); }
void plain_sin(benchmark::State& s) { run(s, [](double x, double) { return std::sin(x); }); }

// The x87 directed primitive.
void chcw_add(benchmark::State& s) { run(s, chcw::fadd_low); }
// The two-operand chcw primitives already take (double, double), so they are passed to run
// directly, without a wrapping lambda.
void chcw_mul(benchmark::State& s) { run(s, chcw::fmul_low); }
void chcw_div(benchmark::State& s) { run(s, chcw::fdiv_low); }
// One-operand primitives ignore the second input.
void chcw_sqrt(benchmark::State& s) { run(s, [](double x, double) { return chcw::fsqrt_low(x); }); }
void chcw_exp(benchmark::State& s) { run(s, [](double x, double) { return chcw::fexp_low(x); }); }
void chcw_log(benchmark::State& s) { run(s, [](double x, double) { return chcw::flog_low(x); }); }
void chcw_sin(benchmark::State& s) { run(s, [](double x, double) { return chcw::fsin_low(x); }); }
void chcw_cos(benchmark::State& s) { run(s, [](double x, double) { return chcw::fcos_high(x); }); }
void chcw_tan(benchmark::State& s) { run(s, [](double x, double) { return chcw::ftan_low(x); }); }
// An integer power, as interval powers ask for it, and a fractional one.
void chcw_pow_int(benchmark::State& s) { run(s, [](double x, double) { return chcw::flog_pow_low(x, 20); }); }
// Since y lies in [0.5, 100), y / 50 puts the exponent in [0.01, 2).
void chcw_pow(benchmark::State& s) { run(s, [](double x, double y) { return chcw::flog_pow_high(x, y / 50); }); }
// Both bounds of sin and cos over an interval.
void chcw_sin_I(benchmark::State& s) {
  // The interval [x, x + y / 200] has a width in [0.0025, 0.5); returning lo + hi uses both
  // bounds, so neither computation can be dropped.
  run(s, [](double x, double y) {
    double lo, hi;
    chcw::fsin_I(x, x + y / 200, lo, hi);
    return lo + hi;
  });
}
void chcw_cos_I(benchmark::State& s) {
  run(s, [](double x, double y) {
    double lo, hi;
    chcw::fcos_I(x, x + y / 200, lo, hi);
    return lo + hi;
  });
}

// The plain operation between fesetround(FE_DOWNWARD) and
// fesetround(FE_TONEAREST); the library functions are not guaranteed to
// round downward, so this measures only the cost of the switch.
template <class Op>
double downward(Op op, double x, double y) {
  // ClobberMemory acts as a compiler barrier between the mode change and the operation, and
  // DoNotOptimize on r makes the result exist before the mode is restored, so the timed work stays
  // inside the downward window.
  std::fesetround(FE_DOWNWARD);
  benchmark::ClobberMemory();
  double r = op(x, y);
  benchmark::DoNotOptimize(r);
  // Restoring round-to-nearest keeps the loop's own code and every later benchmark in the default
  // mode.
  std::fesetround(FE_TONEAREST);
  return r;
}
// Two nested lambdas: the outer one has the (x, y) form that run calls, and the inner one is the
// operation timed under downward rounding.
void fenv_add(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double b) { return a + b; }, x, y); }); }
void fenv_mul(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double b) { return a * b; }, x, y); }); }
void fenv_div(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double b) { return a / b; }, x, y); }); }
void fenv_sqrt(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double) { return std::sqrt(a); }, x, y); }); }
void fenv_exp(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double) { return std::exp(a); }, x, y); }); }
void fenv_log(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double) { return std::log(a); }, x, y); }); }
void fenv_sin(benchmark::State& s) { run(s, [](double x, double y) { return downward([](double a, double) { return std::sin(a); }, x, y); }); }

// Registered per operation in the order plain, chcw, fenv, so the three costs of one operation
// print next to each other; cos, tan, the powers and the interval bounds have only a chcw form.
BENCHMARK(plain_add);
BENCHMARK(chcw_add);
BENCHMARK(fenv_add);
BENCHMARK(plain_mul);
BENCHMARK(chcw_mul);
BENCHMARK(fenv_mul);
BENCHMARK(plain_div);
BENCHMARK(chcw_div);
BENCHMARK(fenv_div);
BENCHMARK(plain_sqrt);
BENCHMARK(chcw_sqrt);
BENCHMARK(fenv_sqrt);
BENCHMARK(plain_exp);
BENCHMARK(chcw_exp);
BENCHMARK(fenv_exp);
BENCHMARK(plain_log);
BENCHMARK(chcw_log);
BENCHMARK(fenv_log);
BENCHMARK(plain_sin);
BENCHMARK(chcw_sin);
BENCHMARK(fenv_sin);
BENCHMARK(chcw_cos);
BENCHMARK(chcw_tan);
BENCHMARK(chcw_pow_int);
BENCHMARK(chcw_pow);
BENCHMARK(chcw_sin_I);
BENCHMARK(chcw_cos_I);

}  // namespace

// Supplies main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
