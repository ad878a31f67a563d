// A whole engine run on Griewank, timed, for the peer comparison and the
// memory measurement (bench_peers.sh):
//   ga_bench_run DIM NBELEMS NBGENS SHARING(0|1) [trivial]
// prints "engine dim=.. nbelems=.. nbgens=.. seconds=.. us_per_generation=.. best_f=..".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ga/bench/griewank_adapter.hpp"
#include "ga/ga_optimize.hpp"

namespace {
struct tag {};
using adapter = ga_bench::real_adapter<tag>;
}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s DIM NBELEMS NBGENS SHARING(0|1) [trivial]\n", argv[0]);
    return 2;
  }
  ga_bench::run_settings u;
  u.dim = std::atoi(argv[1]);
  const long nbelems = std::atol(argv[2]), nbgens = std::atol(argv[3]);
  u.trivial_eval = argc > 5 && std::string(argv[5]) == "trivial";
  adapter::config = ga_bench::bench_config(nbelems, nbgens, std::atoi(argv[4]) != 0);
  u.cfg = adapter::config;
  const auto start = std::chrono::steady_clock::now();
  const double best = Ga_optimize::Make<adapter>::opti(u);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("engine dim=%d nbelems=%ld nbgens=%ld seconds=%.6f us_per_generation=%.3f best_f=%.6g\n",
              u.dim, nbelems, nbgens, seconds, seconds / static_cast<double>(nbgens) * 1e6,
              1.0 / best - 1.0);
  return 0;
}
