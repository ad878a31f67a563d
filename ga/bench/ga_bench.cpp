// The engine's own cost per generation (trivial evaluation) at nbelems 100,
// 200 and 1000 with sharing off and on, and the time of the sharing step
// alone, measured between the after_scale and after_share hooks of real runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ga/bench/griewank_adapter.hpp"
#include "ga/ga_optimize.hpp"
#include "ga/ga_share.hpp"

namespace {

struct trivial_tag {};
using trivial = ga_bench::real_adapter<trivial_tag>;

constexpr long generations_per_run = 200;

void EngineGeneration(benchmark::State& state) {
  const long nbelems = state.range(0);
  const bool sharing = state.range(1) != 0;
  trivial::config = ga_bench::bench_config(nbelems, generations_per_run, sharing);
  for (auto _ : state) {
    Ga_share::reset_radius();
    ga_bench::run_settings u;
    u.dim = 2;
    u.trivial_eval = true;
    u.cfg = trivial::config;
    benchmark::DoNotOptimize(Ga_optimize::Make<trivial>::opti(u));
  }
  // Seconds per generation (the initial population included, one more
  // generation's worth of evaluations only).
  state.counters["per_generation"] = benchmark::Counter(
      static_cast<double>(generations_per_run),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(EngineGeneration)
    ->ArgsProduct({{100, 200, 1000}, {0, 1}})
    ->ArgNames({"nbelems", "sharing"})
    ->Unit(benchmark::kMillisecond);

// The sharing step alone: the clock read in after_scale and after_share.
struct timed_tag {};
struct share_timer : ga_bench::real_adapter<timed_tag> {
  using base = ga_bench::real_adapter<timed_tag>;
  static inline std::chrono::steady_clock::time_point scaled;
  static inline double share_seconds = 0.0;
  static inline long shares = 0;
  static void after_scale(user_arg&, long, const population&, const individual&) {
    scaled = std::chrono::steady_clock::now();
  }
  static void after_share(user_arg&, long, const population&, const Ga::share_result&) {
    share_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - scaled).count();
    ++shares;
  }
};

void SharingStep(benchmark::State& state) {
  const long nbelems = state.range(0);
  const int dim = static_cast<int>(state.range(1));
  share_timer::config = ga_bench::bench_config(nbelems, generations_per_run, true);
  share_timer::share_seconds = 0.0;
  share_timer::shares = 0;
  for (auto _ : state) {
    Ga_share::reset_radius();
    ga_bench::run_settings u;
    u.dim = dim;
    u.cfg = share_timer::config;
    benchmark::DoNotOptimize(Ga_optimize::Make<share_timer>::opti(u));
  }
  state.counters["share_ms"] = share_timer::share_seconds / static_cast<double>(share_timer::shares) * 1e3;
}
BENCHMARK(SharingStep)
    ->ArgsProduct({{100, 200, 1000}, {2, 10}})
    ->ArgNames({"nbelems", "dim"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
