// GAlib's simple genetic algorithm (GASimpleGA, generational with elitism),
// the GAlib peer of both GA benchmarks: the engine's time per generation
// (ga/bench/bench_peers.sh: Griewank over [-600, 600]^dim, a fixed number of
// generations, maximising the fitness 1 / (1 + f)) and vespra's quality at
// equal evaluations (vespra/bench/bench_runs.sh: Griewank or Rastrigin over
// [-20, 20]^dim until a budget of evaluations, minimising f).
//   galib_simple function=griewank|rastrigin dim=N low=X high=X sigma=X
//                nbelems=N (nbgens=N | budget=N) [seed=N] [form=f|fitness]
// Blend crossover with probability 0.6; each gene mutated with probability
// 0.1 by a Gaussian step of deviation sigma, clamped to the box. Prints one
// line: the work done, the time of the whole run (initial population
// included) per generation, in the format of ga_bench_run, and the best f.
// GAlib's real genome holds floats (single precision).
#include <ga/GARealGenome.h>
#include <ga/GASimpleGA.h>
#include <ga/garandom.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

bool rastrigin = false;
bool fitness_form = false;  // maximise 1 / (1 + f) instead of minimising f
float low = 0.0f, high = 0.0f, sigma = 0.0f;
unsigned long budget = 0;

double f(const GARealGenome& x) {
  if (rastrigin) {
    const double pi = std::acos(-1.0);
    double s = 0.0;
    for (int i = 0; i < x.length(); ++i)
      s += x.gene(i) * x.gene(i) + 10.0 - 10.0 * std::cos(2 * pi * x.gene(i));
    return s;
  }
  double s = 0.0, p = 1.0;
  for (int i = 0; i < x.length(); ++i) {
    s += x.gene(i) * x.gene(i) / 4000.0;
    p *= std::cos(x.gene(i) / std::sqrt(i + 1.0));
  }
  return s - p + 1.0;
}

float objective(GAGenome& g) {
  const double v = f(static_cast<const GARealGenome&>(g));
  return static_cast<float>(fitness_form ? 1.0 / (1.0 + v) : v);
}

// Uniform genes in the box. (The packaged library's allele sets fall back
// on a template that returns the lower bound for a bounded set, so GAlib's
// own uniform initializer would start every gene at the lower bound.)
void uniform_initializer(GAGenome& g) {
  GARealGenome& x = static_cast<GARealGenome&>(g);
  for (int i = 0; i < x.length(); ++i) x.gene(i, GARandomFloat(low, high));
}

// Gaussian steps on each gene with probability pmut, clamped to the box
// (GAlib's own mutator steps by a unit deviation, through the same missing
// allele-set method).
int gaussian_mutator(GAGenome& g, float pmut) {
  GARealGenome& x = static_cast<GARealGenome&>(g);
  int moved = 0;
  for (int i = 0; i < x.length(); ++i) {
    if (!GAFlipCoin(pmut)) continue;
    const float v = x.gene(i) + static_cast<float>(sigma * GAUnitGaussian());
    x.gene(i, v < low ? low : v > high ? high : v);
    ++moved;
  }
  return moved;
}

GABoolean budget_spent(GAGeneticAlgorithm& ga) {
  return ga.statistics().indEvals() >= budget ? gaTrue : gaFalse;
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: galib_simple function=griewank|rastrigin dim=N low=X high=X sigma=X nbelems=N\n"
               "                    (nbgens=N | budget=N) [seed=N] [form=f|fitness]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> arg;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto eq = a.find('=');
    if (eq == std::string::npos) usage();
    arg[a.substr(0, eq)] = a.substr(eq + 1);
  }
  for (const char* key : {"function", "dim", "low", "high", "sigma", "nbelems"})
    if (!arg.count(key)) usage();
  if (arg.count("nbgens") == arg.count("budget")) usage();
  rastrigin = arg["function"] == "rastrigin";
  fitness_form = arg.count("form") && arg["form"] == "fitness";
  const int dim = std::atoi(arg["dim"].c_str());
  const int nbelems = std::atoi(arg["nbelems"].c_str());
  low = std::strtof(arg["low"].c_str(), nullptr);
  high = std::strtof(arg["high"].c_str(), nullptr);
  sigma = std::strtof(arg["sigma"].c_str(), nullptr);
  const unsigned seed = arg.count("seed") ? std::strtoul(arg["seed"].c_str(), nullptr, 10) : 1;

  GARandomSeed(seed);
  GARealAlleleSet range(low, high);
  GARealGenome genome(dim, range, objective);
  genome.initializer(uniform_initializer);
  genome.crossover(GARealBlendCrossover);
  genome.mutator(gaussian_mutator);
  GASimpleGA ga(genome);
  if (!fitness_form) ga.minimize();
  ga.populationSize(nbelems);
  ga.pCrossover(0.6f);
  ga.pMutation(0.1f);  // per gene
  ga.elitist(gaTrue);
  ga.flushFrequency(0);
  ga.scoreFrequency(0);
  ga.recordDiversity(gaFalse);
  if (arg.count("budget")) {
    budget = std::strtoul(arg["budget"].c_str(), nullptr, 10);
    ga.terminator(budget_spent);
  } else {
    ga.nGenerations(std::atoi(arg["nbgens"].c_str()));
  }
  const auto start = std::chrono::steady_clock::now();
  ga.evolve(seed);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int generations = ga.statistics().generation();
  const double best = ga.statistics().bestIndividual().score();
  std::printf("galib dim=%d nbelems=%d generations=%d evaluations=%lu seconds=%.6f "
              "us_per_generation=%.3f best_f=%.9g\n",
              dim, nbelems, generations, ga.statistics().indEvals(), seconds,
              generations > 0 ? seconds / generations * 1e6 : 0.0,
              fitness_form ? 1.0 / best - 1.0 : best);
  return 0;
}
