#pragma once
// Fitness scaling: the raw fitness of a population becomes a scaled fitness
// in [0, 1] (1.0 for the best) by one of four schemes, each ending with the
// same linear normalisation. The steps work on the population's slots (each a
// pointer to a record) and rewrite `scaled_fitness` in place.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "ga/ga_types.hpp"
#include "platform/failure.hpp"

namespace Ga_scale {

// The half-turn constant of the power law, as written: the double nearest to
// 3.1415927, not the double nearest to pi.
inline constexpr double power_law_pi = 3.1415927;
static_assert(std::bit_cast<std::uint64_t>(power_law_pi) == 0x400921FB5A7ED197u);

template <class I>
struct extremes {
  double max;
  double min;
  I* best;  // holder of max; null when no value exceeds minus infinity
};

// The largest and smallest scaled fitness, visiting from the last index down
// with a strict test, so the best among equal maxima is the highest index.
// A value that is not a number is never max nor min.
template <class I>
extremes<I> min_max(std::span<I* const> pop) {
  extremes<I> e{-INFINITY, INFINITY, nullptr};
  for (std::size_t k = pop.size(); k-- > 0;) {
    const double x = pop[k]->scaled_fitness;
    if (x > e.max) {
      e.max = x;
      e.best = pop[k];
    }
    e.min = (x <= e.min) ? x : e.min;
  }
  return e;
}

// Maps the scaled fitness linearly onto [0, 1]: (x - min) / (max - min), or
// 1.0 everywhere when max - min <= 0. Returns the best found before the
// rewrite; fails with "Ga_scale.normalize" when there is none (an empty
// population, or no value above minus infinity).
template <class I>
I& normalize(std::span<I* const> pop) {
  const extremes<I> e = min_max(pop);
  const double d = e.max - e.min;
  if (d <= 0.0) {
    for (I* ind : pop) ind->scaled_fitness = 1.0;
  } else {
    for (I* ind : pop) ind->scaled_fitness = (ind->scaled_fitness - e.min) / d;
  }
  if (e.best == nullptr) throw Failure("Ga_scale.normalize");
  return *e.best;
}

struct moments {
  double mean;
  double sigma;  // not a number when rounding makes the variance negative
};

// Mean and standard deviation, sums taken from the last index down.
template <class I>
moments mean_sigma(std::span<I* const> pop) {
  double s = 0.0, s2 = 0.0;
  for (std::size_t k = pop.size(); k-- > 0;) {
    const double x = pop[k]->scaled_fitness;
    s = s + x;
    s2 = x * x + s2;
  }
  const double n = static_cast<double>(pop.size());
  const double mean = s / n;
  return {mean, std::sqrt(s2 / n - mean * mean)};
}

// x := max(0, x - (mean - 2 sigma)), then normalised.
template <class I>
I& sigma_truncation(std::span<I* const> pop) {
  constexpr double c = 2.0;
  const moments m = mean_sigma(pop);
  for (I* ind : pop) {
    const double v = ind->scaled_fitness - (m.mean - c * m.sigma);
    ind->scaled_fitness = (0.0 >= v) ? 0.0 : v;  // a v that is not a number stays
  }
  return normalize(pop);
}

// The exponent of the power law in generation `gen` of `nbgens`:
// tan(pi'/2 * gen / (nbgens + 1)) ^ 0.1, below 1 early (differences
// compressed) and above 1 late (differences sharpened).
inline double power_law_exponent(long gen, long nbgens) {
  const double a = (power_law_pi / 2.0) *
                   (static_cast<double>(gen) / (static_cast<double>(nbgens) + 1.0));
  // The written formula carries two powers of 0.1 / 0.1 = 1.0, both exactly 1.
  return std::pow(std::tan(a), 0.1 * std::pow(0.1 / 0.1, 0.1)) * std::pow(0.1 / 0.1, 0.05);
}

// x := x ^ k with the exponent above, then normalised.
template <class I>
I& power_low(long gen, std::span<I* const> pop, long nbgens) {
  const double k = power_law_exponent(gen, nbgens);
  for (I* ind : pop) ind->scaled_fitness = std::pow(ind->scaled_fitness, k);
  return normalize(pop);
}

// The i-th best by scaled fitness gets n - i, then normalised. Equal values
// take consecutive ranks, lower index first; a value that is not a number
// ranks below every number.
template <class I>
I& ranking(std::span<I* const> pop) {
  const int n = static_cast<int>(pop.size());
  std::vector<int> idx(pop.size());
  for (int i = 0; i < n; ++i) idx[i] = i;
  std::sort(idx.begin(), idx.end(), [&](int a, int b) {
    const double xa = pop[a]->scaled_fitness, xb = pop[b]->scaled_fitness;
    const bool na = std::isnan(xa), nb = std::isnan(xb);
    if (na != nb) return nb;
    if (!na && xa != xb) return xa > xb;
    return a < b;
  });
  for (int i = 0; i < n; ++i) pop[idx[i]]->scaled_fitness = static_cast<double>(n - i);
  return normalize(pop);
}

// The whole step: scaled := raw (forcing each raw fitness in index order),
// normalise, then the scheme of `cfg`. Returns the best of the scaled
// population, a record of the population.
template <class I>
I& scale(long gen, std::span<I* const> pop, const Ga::ga_config& cfg) {
  for (I* ind : pop) ind->scaled_fitness = ind->raw_fitness();
  I& b = normalize(pop);
  switch (cfg.scaling) {
    case Ga::scaling_scheme::scaling_none:
      return b;
    case Ga::scaling_scheme::scaling_sigma_truncation:
      return sigma_truncation(pop);
    case Ga::scaling_scheme::scaling_power_law:
      return power_low(gen, pop, cfg.nbgens);
    case Ga::scaling_scheme::scaling_ranking:
      return ranking(pop);
  }
  return b;
}

}  // namespace Ga_scale
