#pragma once
// The generation loop of Ga_optimize::Make (declared in ga_optimize.hpp).
#include <algorithm>
#include <cmath>
#include <vector>

#include "ga/ga_cfg.hpp"
#include "ga/ga_crossmut.hpp"
#include "ga/ga_optimize.hpp"
#include "ga/ga_population.hpp"
#include "ga/ga_reproduce.hpp"
#include "ga/ga_scale.hpp"
#include "ga/ga_share.hpp"

namespace Ga_optimize {

// The protected indices of the final sharing step, best raw fitness first;
// equal raw fitness in the reverse of their order in `bests` (a raw fitness
// that is not a number last).
template <class I>
std::vector<int> final_order(std::vector<int> bests, std::span<I* const> pop) {
  std::reverse(bests.begin(), bests.end());
  std::stable_sort(bests.begin(), bests.end(), [&](int a, int b) {
    const double ra = pop[a]->raw_fitness(), rb = pop[b]->raw_fitness();
    if (std::isnan(ra) || std::isnan(rb)) return !std::isnan(ra) && std::isnan(rb);
    return ra > rb;
  });
  return bests;
}

template <Ga::Ga_adapter L>
Ga::terminate_result_of<L> Make<L>::opti(typename L::user_arg& u) {
  using I = Ga::individual_of<L>;
  using genome = typename L::genome;
  const Ga::ga_config cfg = L::cfg();
  // A configuration that would read or write outside the population ends
  // here, before anything runs.
  Ga_cfg::check(cfg);

  L::init(u);
  // The adapter's operations with the user argument bound; the lambdas are
  // inlined, nothing is type-erased.
  auto distance = [&u](const genome& x, const genome& y) -> double {
    return L::distance(u, x, y);
  };
  auto barycenter = [&u](const genome& x1, int k1, const genome& x2, int k2) -> genome {
    return L::barycenter(u, x1, k1, x2, k2);
  };
  auto eval = [&u](long gen, const genome& x) { return L::eval(u, gen, x); };
  auto cross = [&u](long gen, const genome& x1, const genome& x2) {
    return std::pair<genome, genome>(L::cross(u, gen, x1, x2));
  };
  auto mutate = [&u](long gen, const genome& x) -> genome { return L::mutate(u, gen, x); };

  const int n = static_cast<int>(cfg.nbelems);
  population_store<I> pop(n);
  for (int i = 0; i < n; ++i) {
    genome x = L::generate(u, i);
    pop.put(i, eval(0, x), std::move(x));
  }
  pop.generation_written();
  L::prepare_ag(u, pop.view());

  long last = cfg.nbgens;
  for (long gen = 1; gen <= cfg.nbgens; ++gen) {
    try {
      L::prepare_gen(u, gen, pop.view());
      I& best = Ga_scale::scale(gen, pop.slots(), cfg);
      L::after_scale(u, gen, pop.view(), best);
      const Ga::share_result sh = Ga_share::share(distance, barycenter, cfg, pop.slots());
      L::after_share(u, gen, pop.view(), sh);
      const Ga_reproduce::selection<I> sel = Ga_reproduce::reproduce(pop.slots(), sh.bests);
      const std::span<I* const> pool(sel.pool);
      L::after_reproduce(u, gen, Ga::population_view<I>(sel.pool.data(), n), sel.kept);
      Ga_crossmut::crossmut(gen, eval, cross, mutate, pool, pop, sel.kept, cfg);
      L::after_gen(u, gen, pop.view());
    } catch (const typename L::Fin_AG&) {
      last = gen;
      break;
    }
  }

  const Ga::share_result sh = Ga_share::share(distance, barycenter, cfg, pop.slots());
  const std::vector<int> sorted = final_order(sh.bests, pop.slots());
  return L::terminate_ag(u, pop.view(), sorted, last);
}

}  // namespace Ga_optimize
