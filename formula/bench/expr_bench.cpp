// Evaluations per second of the default formula against the same function
// written directly in C++, on points and on boxes; the translation of a
// parsed tree; and the cost of a power of 2^32 on points, whose products
// stop once the running value settles.
#include <benchmark/benchmark.h>

#include <cmath>

#include "formula/expr.hpp"
#include "formula/expr_range.hpp"

namespace {

const char* const default_formula = "sum(1,n,(xi^2/4000.))-prod(1,n,cos(xi/sqrt(i)))+1.";

point sample_point(long dim) {
  point x(static_cast<std::size_t>(dim));
  for (long k = 0; k < dim; ++k) x[static_cast<std::size_t>(k)] = 0.37 * static_cast<double>(k + 1) - 1.1;
  return x;
}

Interval::box sample_box(long dim) {
  Interval::box b;
  for (double c : sample_point(dim)) b.push_back({c - 0.25, c + 0.5});
  return b;
}

// The formula's terms in its own order: folded from the last index down.
double direct_point(const point& x) {
  const std::size_t n = x.size();
  double sum = x[n - 1] * x[n - 1] / 4000.0;
  double prod = std::cos(x[n - 1] / std::sqrt(static_cast<double>(n)));
  for (std::size_t k = n - 1; k-- > 0;) {
    sum = x[k] * x[k] / 4000.0 + sum;
    prod = std::cos(x[k] / std::sqrt(static_cast<double>(k + 1))) * prod;
  }
  return sum - prod + 1.0;
}

Interval::interval direct_box(const Interval::box& x) {
  using namespace Interval;
  const std::size_t n = x.size();
  auto square = [&](std::size_t k) { return pow_I_i(x[k], 2) / 4000.0; };
  auto cosine = [&](std::size_t k) {
    const double i = static_cast<double>(k + 1);
    return cos_I(x[k] / sqrt_I({i, i}));
  };
  interval sum = square(n - 1);
  interval prod = cosine(n - 1);
  for (std::size_t k = n - 1; k-- > 0;) {
    sum = square(k) + sum;
    prod = cosine(k) * prod;
  }
  return sum - prod + 1.0;
}

void formula_on_points(benchmark::State& state) {
  const auto f = Expr::eval(string2expr(default_formula));
  const point x = sample_point(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(f(x));
}
void direct_on_points(benchmark::State& state) {
  const point x = sample_point(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(direct_point(x));
}
void formula_on_boxes(benchmark::State& state) {
  const auto f = Expr::range(string2expr(default_formula));
  const Interval::box b = sample_box(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(f(b));
}
void direct_on_boxes(benchmark::State& state) {
  const Interval::box b = sample_box(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(direct_box(b));
}
void parse_default_formula(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(string2expr(default_formula));
}
// The translation of a parsed tree into the evaluators' programs, once per run.
void compile_for_points(benchmark::State& state) {
  const Expr_type::expr_tree tree = string2expr(default_formula);
  for (auto _ : state) benchmark::DoNotOptimize(Expr::eval(tree));
}
void compile_for_boxes(benchmark::State& state) {
  const Expr_type::expr_tree tree = string2expr(default_formula);
  for (auto _ : state) benchmark::DoNotOptimize(Expr::range(tree));
}

// x^(2^32) at x = 1.5 (settles at +inf), 0.5 (at 0) and -0.75 (alternates
// around the subnormal 2^-1073), by the point evaluator and its power.
constexpr double settling_bases[] = {1.5, 0.5, -0.75};
void huge_power(benchmark::State& state) {
  const double v = settling_bases[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(Expr::pow(v, 4294967296L));
}
void formula_huge_power_on_points(benchmark::State& state) {
  const auto f = Expr::eval(string2expr("x1^4294967296"));
  const point x = {settling_bases[state.range(0)]};
  for (auto _ : state) benchmark::DoNotOptimize(f(x));
}
// Every product taken, for a power that never settles within it: the cost
// of the written loop per unit of the exponent.
void power_by_every_product(benchmark::State& state) {
  const long k = state.range(0);
  for (auto _ : state) {
    double result = 1.0, v = 1.0 + 0x1p-52;
    benchmark::DoNotOptimize(v);
    for (long j = 0; j < k; ++j) result *= v;
    benchmark::DoNotOptimize(result);
  }
}

BENCHMARK(formula_on_points)->Arg(2)->Arg(10);
BENCHMARK(direct_on_points)->Arg(2)->Arg(10);
BENCHMARK(formula_on_boxes)->Arg(2)->Arg(10);
BENCHMARK(direct_on_boxes)->Arg(2)->Arg(10);
BENCHMARK(parse_default_formula);
BENCHMARK(compile_for_points);
BENCHMARK(compile_for_boxes);
BENCHMARK(huge_power)->DenseRange(0, 2);
BENCHMARK(formula_huge_power_on_points)->DenseRange(0, 2);
BENCHMARK(power_by_every_product)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
