// Peer of the quality benchmark: GAlib's simple genetic algorithm
// (GASimpleGA, generational with elitism) on a real genome of `dim` genes in
// [-20, 20], minimising Griewank or Rastrigin until `budget` evaluations
// have been made. Prints the best objective value found.
//   galib_simple griewank|rastrigin dim budget seed
// GAlib's real genome holds floats (single precision).
#include <ga/GARealGenome.h>
#include <ga/GASimpleGA.h>
#include <ga/garandom.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool rastrigin = false;
unsigned long budget = 0;

float objective(GAGenome& g) {
  const GARealGenome& x = static_cast<const GARealGenome&>(g);
  const double pi = std::acos(-1.0);
  double f = 0.0;
  if (rastrigin) {
    for (int i = 0; i < x.length(); ++i) f += x.gene(i) * x.gene(i) + 10.0 - 10.0 * std::cos(2 * pi * x.gene(i));
  } else {
    double s = 0.0, p = 1.0;
    for (int i = 0; i < x.length(); ++i) {
      s += x.gene(i) * x.gene(i) / 4000.0;
      p *= std::cos(x.gene(i) / std::sqrt(i + 1.0));
    }
    f = s - p + 1.0;
  }
  return static_cast<float>(f);
}

// Uniform genes in the box. (The packaged library's allele sets fall back
// on a template that returns the lower bound for a bounded set, so GAlib's
// own uniform initializer would start every gene at -20.)
void uniform_initializer(GAGenome& g) {
  GARealGenome& x = static_cast<GARealGenome&>(g);
  for (int i = 0; i < x.length(); ++i) x.gene(i, GARandomFloat(-20.0f, 20.0f));
}

// Gaussian steps of a tenth of the width on each gene with probability
// pmut, clamped to the box (GAlib's own one steps by a unit deviation).
int gaussian_mutator(GAGenome& g, float pmut) {
  GARealGenome& x = static_cast<GARealGenome&>(g);
  int moved = 0;
  for (int i = 0; i < x.length(); ++i) {
    if (!GAFlipCoin(pmut)) continue;
    float v = x.gene(i) + static_cast<float>(4.0 * GAUnitGaussian());
    v = v < -20.0f ? -20.0f : v > 20.0f ? 20.0f : v;
    x.gene(i, v);
    ++moved;
  }
  return moved;
}

GABoolean budget_spent(GAGeneticAlgorithm& ga) {
  return ga.statistics().indEvals() >= budget ? gaTrue : gaFalse;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: galib_simple griewank|rastrigin dim budget seed\n");
    return 2;
  }
  rastrigin = std::strcmp(argv[1], "rastrigin") == 0;
  const int dim = std::atoi(argv[2]);
  budget = std::strtoul(argv[3], nullptr, 10);
  GARandomSeed(static_cast<unsigned>(std::atoi(argv[4])));

  GARealAlleleSet range(-20.0f, 20.0f);
  GARealGenome genome(dim, range, objective);
  genome.initializer(uniform_initializer);
  genome.crossover(GARealBlendCrossover);
  genome.mutator(gaussian_mutator);
  GASimpleGA ga(genome);
  ga.minimize();
  ga.populationSize(100);
  ga.pCrossover(0.6);
  ga.pMutation(0.1);  // per gene
  ga.elitist(gaTrue);
  ga.terminator(budget_spent);
  ga.evolve();
  std::printf("%.9g %lu\n", ga.statistics().bestIndividual().score(), ga.statistics().indEvals());
  return 0;
}
