#include "ga/ga_reproduce.hpp"

#include <cmath>

#include "platform/random.hpp"

namespace Ga_reproduce {

std::vector<double> norm_fitness(std::span<const double> scaled) {
  const double sum = fitness_sum(scaled);
  std::vector<double> nf(scaled.size());
  for (std::size_t i = 0; i < scaled.size(); ++i) nf[i] = scaled[i] / sum;
  return nf;
}

std::pair<int, double> remainder(double x) {
  // The expected counts lie in [0, n] whenever they are numbers; converting a
  // value that is not a number (or beyond the int range) to an integer would
  // be undefined.
  const int whole = std::fabs(x) < 2147483647.0 ? static_cast<int>(x) : 0;
  return {whole, x - static_cast<double>(whole)};
}

remainders compute_remainders(std::span<const double> nf, int n) {
  remainders r;
  r.counts.resize(nf.size());
  r.rems.resize(nf.size());
  for (std::size_t i = 0; i < nf.size(); ++i) {
    const double e = static_cast<double>(n) * nf[i];
    const auto [whole, rem] = remainder(e);
    r.counts[i] = whole;
    r.rems[i] = rem;
    r.sum += whole;
  }
  return r;
}

std::vector<double> cumul_remainders(std::span<const double> rems, long m) {
  std::vector<double> cum(rems.size());
  double a = 0.0;
  for (std::size_t i = 0; i < rems.size(); ++i) {
    cum[i] = (rems[i] + a) / static_cast<double>(m);
    a = rems[i] + a;
  }
  return cum;
}

void update_kept(std::vector<int>& counts, std::span<const double> cum, long m) {
  std::vector<double> draws(static_cast<std::size_t>(m));
  for (double& u : draws) u = Random::float_(1.0);
  std::sort(draws.begin(), draws.end());
  sweep(counts, cum, draws);
}

void sweep(std::vector<int>& counts, std::span<const double> cum, std::span<const double> draws) {
  if (counts.empty()) return;
  // A draw above the last cumulative value (which rounding can leave just
  // below 1) counts for the last index.
  const std::size_t last = counts.size() - 1;
  std::size_t j = 0;
  for (double u : draws) {
    while (j < last && u > cum[j]) ++j;
    counts[j] += 1;
  }
}

int get_largest(std::span<const int> counts, std::span<const char> is_protected) {
  int largest = -1;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const bool eligible = counts[i] > 1 || !is_protected[i];
    if (eligible && (largest < 0 || counts[i] > counts[static_cast<std::size_t>(largest)]))
      largest = static_cast<int>(i);
  }
  if (largest < 0) throw Cant_Protect();
  return largest;
}

void verify_kept(std::vector<int>& counts, std::span<const char> is_protected) {
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0 && is_protected[i]) {
      const int l = get_largest(counts, is_protected);
      counts[i] = 1;
      counts[static_cast<std::size_t>(l)] -= 1;
    }
  }
}

namespace {

// Counts of the roulette over `values` (the weights of the individuals that
// take part), as written: integer parts of n * value / sum, the free slots
// drawn over the fractional parts.
std::vector<int> roulette_counts(std::span<const double> values, int n) {
  const std::vector<double> nf = norm_fitness(values);
  remainders r = compute_remainders(nf, n);
  // The integer parts never exceed n in total: each is at most its expected
  // count, and the expected counts add up to n up to rounding.
  const long m = n - r.sum;
  if (m < 0) throw Failure("Ga_reproduce.reproduce");
  if (m > 0) {
    const std::vector<double> cum = cumul_remainders(r.rems, m);
    update_kept(r.counts, cum, m);
  }
  return r.counts;
}

}  // namespace

double fitness_sum(std::span<const double> scaled) {
  double sum = 0.0;
  for (std::size_t k = scaled.size(); k-- > 0;) sum = scaled[k] + sum;
  return sum;
}

std::vector<int> selection_counts(std::span<const double> scaled,
                                  std::span<const int> protected_list) {
  const int n = static_cast<int>(scaled.size());
  bool every_finite = true, some_infinite = false;
  for (double x : scaled) {
    every_finite = every_finite && std::isfinite(x);
    some_infinite = some_infinite || x == INFINITY;
  }
  std::vector<int> counts;
  if (every_finite) {
    // A zero sum defines no expected count (0 / 0 for every individual).
    if (n > 0 && !(fitness_sum(scaled) > 0.0)) throw Failure(nothing_selectable_text);
    counts = roulette_counts(scaled, n);
  } else {
    // One value that is not a number would make every expected count one
    // too. The roulette runs over the individuals that can take part: those
    // of infinite fitness alone, with equal weights, when there are any;
    // otherwise the finite ones with their own values. The others get no
    // copy. Minus infinity lies below every fitness and takes no part.
    std::vector<int> members;
    std::vector<double> weights;
    for (int i = 0; i < n; ++i) {
      const double x = scaled[static_cast<std::size_t>(i)];
      if (some_infinite ? x == INFINITY : std::isfinite(x)) {
        members.push_back(i);
        weights.push_back(some_infinite ? 1.0 : x);
      }
    }
    if (members.empty() || !(fitness_sum(weights) > 0.0)) throw Failure(nothing_selectable_text);
    const std::vector<int> member_counts = roulette_counts(weights, n);
    counts.assign(scaled.size(), 0);
    for (std::size_t k = 0; k < members.size(); ++k)
      counts[static_cast<std::size_t>(members[k])] = member_counts[k];
  }
  std::vector<char> is_protected(scaled.size(), 0);
  for (int i : protected_list) is_protected.at(static_cast<std::size_t>(i)) = 1;
  verify_kept(counts, is_protected);
  return counts;
}

}  // namespace Ga_reproduce
