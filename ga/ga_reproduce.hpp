#pragma once
// Stochastic-remainder selection. Individual i expects n * f_i / sum(f)
// copies in the mating pool (f the scaled fitness); it gets the integer part,
// and the m slots still free go by a roulette over the fractional parts,
// drawn as m sorted uniform numbers swept across their cumulative sums.
// Protected individuals (the cluster bests) get at least one copy, taken from
// the individual with the most copies.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "ga/ga_types.hpp"
#include "platform/failure.hpp"

namespace Ga_reproduce {

// The failure of get_largest when no index can give up a copy; it cannot
// occur while the counts add up to n.
class Cant_Protect : public Exception {
 public:
  Cant_Protect() : Exception("Cant_Protect") {}
  std::string describe() const override { return "Cant_Protect"; }
};

struct remainders {
  std::vector<int> counts;   // integer part of each expected count
  std::vector<double> rems;  // fractional part
  long sum = 0;              // sum of counts
};

// The failure of a selection that no individual can take part in: every
// scaled fitness is not a number or minus infinity, or the finite ones add
// up to no positive sum.
inline constexpr const char* nothing_selectable_text =
    "Ga_reproduce.reproduce: no selectable individual";

// The sum of the scaled fitness, taken from the last index down.
double fitness_sum(std::span<const double> scaled);

// Each scaled fitness divided by their sum.
std::vector<double> norm_fitness(std::span<const double> scaled);

// x truncated toward zero and x minus that integer. A value that is not a
// number counts as no copy (its remainder stays not a number); so does one
// beyond the int range, which an expected count never reaches.
std::pair<int, double> remainder(double x);

// e_i = n * nf_i, split by `remainder`.
remainders compute_remainders(std::span<const double> nf, int n);

// cum_i = (rems_0 + ... + rems_i) / m, m the number of free slots.
std::vector<double> cumul_remainders(std::span<const double> rems, long m);

// Hands out the m free slots: m uniform draws in [0, 1) from the process's
// generator, sorted, each counted for the first index whose cumulative value
// it does not exceed (the last index for a draw above them all).
void update_kept(std::vector<int>& counts, std::span<const double> cum, long m);

// The sweep of update_kept over draws sorted in ascending order: a draw
// equal to cum[j] counts for j.
void sweep(std::vector<int>& counts, std::span<const double> cum, std::span<const double> draws);

// The donor: among the indices that may give a copy (more than one copy, or
// not protected), the first one holding the largest count.
int get_largest(std::span<const int> counts, std::span<const char> is_protected);

// Every protected individual without a copy takes one from the donor.
void verify_kept(std::vector<int>& counts, std::span<const char> is_protected);

// The counts of a population's scaled fitness with `protected_list`
// (population indices, possibly repeated) guaranteed a copy: they add up to
// n. Makes the draws of the remainder roulette. An individual whose fitness
// is not a number gets no copy from it and takes no part in its sums and
// draws; those of infinite fitness, if any, share the pool alone; the
// roulette of a population of finite values is the written one. Fails with
// nothing_selectable_text when no individual can take part.
std::vector<int> selection_counts(std::span<const double> scaled,
                                  std::span<const int> protected_list);

template <class I>
struct selection {
  std::vector<int> kept;  // pool positions of the protected, best raw fitness first
  std::vector<I*> pool;   // n slots referring to population records
};

// The pool (each individual's copies in consecutive slots, population order)
// and `kept`, the first slot of each protected individual ordered by
// decreasing raw fitness, equal ones by increasing position.
template <class I>
selection<I> create_pool(std::span<I* const> pop, std::span<const int> counts,
                         std::span<const char> is_protected) {
  const int n = static_cast<int>(pop.size());
  selection<I> s;
  s.pool.reserve(pop.size());
  std::vector<int> positions;
  for (int i = 0; i < n; ++i) {
    const int placed = static_cast<int>(s.pool.size());
    // Cannot fail when the counts add up to n and every protected index holds
    // a copy, which the selection guarantees.
    if (counts[i] < 0 || counts[i] > n - placed || (is_protected[i] && counts[i] == 0))
      throw Failure("Ga_reproduce.create_pool");
    if (is_protected[i]) positions.push_back(placed);
    s.pool.insert(s.pool.end(), static_cast<std::size_t>(counts[i]), pop[i]);
  }
  if (static_cast<int>(s.pool.size()) != n) throw Failure("Ga_reproduce.create_pool");
  // Stable over increasing positions; a raw fitness that is not a number
  // ranks last.
  std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
    const double ra = s.pool[a]->raw_fitness(), rb = s.pool[b]->raw_fitness();
    if (std::isnan(ra) || std::isnan(rb)) return !std::isnan(ra) && std::isnan(rb);
    return ra > rb;
  });
  s.kept = std::move(positions);
  return s;
}

// The whole step over a population whose scaled fitness scaling and sharing
// have set.
template <class I>
selection<I> reproduce(std::span<I* const> pop, std::span<const int> protected_list) {
  std::vector<double> scaled(pop.size());
  for (std::size_t i = 0; i < pop.size(); ++i) scaled[i] = pop[i]->scaled_fitness;
  const std::vector<int> counts = selection_counts(scaled, protected_list);
  std::vector<char> is_protected(pop.size(), 0);
  for (int i : protected_list) is_protected.at(static_cast<std::size_t>(i)) = 1;
  return create_pool(pop, counts, is_protected);
}

}  // namespace Ga_reproduce
