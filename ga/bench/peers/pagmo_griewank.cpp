// Peer of the engine's per-generation benchmark: pagmo2's simple genetic
// algorithm (sga: tournament selection, exponential crossover, polynomial
// mutation) minimising Griewank over [-600, 600]^dim.
//   pagmo_griewank DIM NBELEMS NBGENS
// Prints the time of the whole run (initial population included) per
// generation, in the format of ga_bench_run.
#include <pagmo/algorithm.hpp>
#include <pagmo/algorithms/sga.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>
#include <pagmo/problems/griewank.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pagmo_griewank DIM NBELEMS NBGENS\n");
    return 2;
  }
  const unsigned dim = std::atoi(argv[1]), nbelems = std::atoi(argv[2]),
                 nbgens = std::atoi(argv[3]);
  pagmo::problem prob{pagmo::griewank(dim)};
  pagmo::algorithm algo{pagmo::sga(nbgens, 0.6, 1.0, 0.2, 1.0, 2u, "exponential", "polynomial",
                                   "tournament", 1u)};
  const auto start = std::chrono::steady_clock::now();
  pagmo::population pop{prob, nbelems, 1u};
  pop = algo.evolve(pop);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("pagmo dim=%u nbelems=%u nbgens=%u seconds=%.6f us_per_generation=%.3f best_f=%.6g\n",
              dim, nbelems, nbgens, seconds, seconds / nbgens * 1e6, pop.champion_f()[0]);
  return 0;
}
