// Peer of the engine's per-generation benchmark: GAlib's simple genetic
// algorithm (GASimpleGA, generational with elitism) maximising
// 1 / (1 + Griewank) over [-600, 600]^dim.
//   galib_griewank DIM NBELEMS NBGENS
// Prints the time of the whole run (initial population included) per
// generation, in the format of ga_bench_run.
#include <ga/GARealGenome.h>
#include <ga/GASimpleGA.h>
#include <ga/garandom.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

float objective(GAGenome& g) {
  const GARealGenome& x = static_cast<const GARealGenome&>(g);
  double s = 0.0, p = 1.0;
  for (int i = 0; i < x.length(); ++i) {
    s += x.gene(i) * x.gene(i) / 4000.0;
    p *= std::cos(x.gene(i) / std::sqrt(i + 1.0));
  }
  return static_cast<float>(1.0 / (1.0 + (s - p + 1.0)));
}

// Uniform genes in the box (the packaged allele set's own random allele
// returns the lower bound).
void uniform_initializer(GAGenome& g) {
  GARealGenome& x = static_cast<GARealGenome&>(g);
  for (int i = 0; i < x.length(); ++i) x.gene(i, GARandomFloat(-600.0f, 600.0f));
}

// Gaussian steps (deviation 30, a fortieth of the width) on each gene with
// probability pmut, clamped to the box; the packaged default mutator goes
// through the same missing allele-set method.
int gaussian_mutator(GAGenome& g, float pmut) {
  GARealGenome& x = static_cast<GARealGenome&>(g);
  int moved = 0;
  for (int i = 0; i < x.length(); ++i) {
    if (!GAFlipCoin(pmut)) continue;
    float v = x.gene(i) + static_cast<float>(30.0 * GAUnitGaussian());
    x.gene(i, v < -600.0f ? -600.0f : (v > 600.0f ? 600.0f : v));
    ++moved;
  }
  return moved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: galib_griewank DIM NBELEMS NBGENS\n");
    return 2;
  }
  const int dim = std::atoi(argv[1]), nbelems = std::atoi(argv[2]), nbgens = std::atoi(argv[3]);
  GARealAlleleSet alleles(-600.0f, 600.0f);
  GARealGenome genome(dim, alleles, objective);
  genome.initializer(uniform_initializer);
  genome.crossover(GARealBlendCrossover);
  genome.mutator(gaussian_mutator);
  GASimpleGA ga(genome);
  ga.populationSize(nbelems);
  ga.nGenerations(nbgens);
  ga.pCrossover(0.6f);
  ga.pMutation(0.1f);
  ga.flushFrequency(0);
  ga.scoreFrequency(0);
  ga.recordDiversity(gaFalse);
  const auto start = std::chrono::steady_clock::now();
  ga.evolve(1);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double best = ga.statistics().bestIndividual().score();
  std::printf("galib dim=%d nbelems=%d nbgens=%d seconds=%.6f us_per_generation=%.3f best_f=%.6g\n",
              dim, nbelems, nbgens, seconds, seconds / nbgens * 1e6, 1.0 / best - 1.0);
  return 0;
}
