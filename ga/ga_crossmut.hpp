#pragma once
// The next-population builder. From the mating pool it writes every slot of
// the population anew, in three bands: 2 * ncouples children of random
// couples (the adapter's cross), nmut mutants of random pool members (its
// mutate), and survivors copied from the pool, the protected ones (`kept`)
// first in line and the others drawn at random without replacement. A
// survivor keeps the raw fitness of its pool record (the same deferred value)
// unless the run is evolutive.
#include <span>
#include <utility>
#include <vector>

#include "ga/ga_population.hpp"
#include "ga/ga_types.hpp"
#include "platform/random.hpp"

namespace Ga_crossmut {

struct bands {
  long ncouples;
  long nmut;
};

// ncouples = trunc(n * pcross) div 2 and nmut = trunc(n * pmut), each
// product formed in the x87 80-bit format (exact below n = 2048) and
// truncated without rounding to a double: 100 * 0.6 gives 59, so 29 couples.
// Fails with Failure("pcross>=0"), ("pmut>=0") or ("pcross+pmut<=1") (a share
// that is not a number fails too) when the children and mutants would not
// fit in the population.
bands band_sizes(long n, double pcross, double pmut);

// (a, b): a uniform in [0, n), then b uniform over the other n - 1 positions.
std::pair<int, int> random_couple(int n);

// The first k elements of `list` (all of it when shorter).
std::vector<int> getnfirst(std::span<const int> list, int k);

// Moves the kept positions to the end of `arr`, the first entry of kept last.
void protect(std::vector<int>& arr, std::span<const int> kept);

// Partial Fisher-Yates: m distinct draws among arr[0 .. n' - 1], put in front
// of acc one by one (so listed last drawn first).
std::vector<int> choose_m_from_n(std::vector<int> acc, std::vector<int>& arr, int n_prime, int m);

// The r pool positions of the survivors: the first r of kept when it is that
// long; otherwise r - lk random positions outside kept followed by all of kept.
std::vector<int> choose_elts(std::span<const int> kept, int r, int n);

// Writes all n slots of `pop` from `pool`. `eval(gen, x)`, `cross(gen, x1,
// x2)` and `mutate(gen, x)` are the adapter's operations with the user
// argument bound. Random draws, in order: for each couple a then b (then the
// adapter's own in cross and eval), for each mutant its pool position, then
// the survivors' draws.
template <class I, class Eval, class Cross, class Mutate>
void crossmut(long gen, Eval&& eval, Cross&& cross, Mutate&& mutate, std::span<I* const> pool,
              Ga_optimize::population_store<I>& pop, std::span<const int> kept,
              const Ga::ga_config& cfg) {
  const int n = static_cast<int>(pool.size());
  const bands b = band_sizes(n, cfg.pcross, cfg.pmut);
  const int ncouples = static_cast<int>(b.ncouples), nmut = static_cast<int>(b.nmut);
  for (int i = 0; i < ncouples; ++i) {
    const auto [a, bb] = random_couple(n);
    auto children = cross(gen, pool[a]->data, pool[bb]->data);
    pop.put(2 * i, eval(gen, children.first), std::move(children.first));
    pop.put(2 * i + 1, eval(gen, children.second), std::move(children.second));
  }
  for (int i = 0; i < nmut; ++i) {
    const int p = static_cast<int>(Random::int_(n));
    auto m = mutate(gen, pool[p]->data);
    pop.put(2 * ncouples + i, eval(gen, m), std::move(m));
  }
  const int t = 2 * ncouples + nmut;
  const std::vector<int> survivors = choose_elts(kept, n - t, n);
  for (int k = 0; k < n - t; ++k) {
    const I& from = *pool[survivors[k]];
    if (cfg.evolutive)
      pop.put(t + k, eval(gen, from.data), from.data);
    else
      pop.put(t + k, from.raw, from.data);
  }
  pop.generation_written();
}

}  // namespace Ga_crossmut
