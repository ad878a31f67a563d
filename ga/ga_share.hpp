#pragma once
// Clustering and sharing. Leader clustering groups the population: each
// individual in index order joins the nearest cluster within the radius dmax
// (its center moving to the weighted barycenter) or founds a new one, and
// after each join the clusters closer than dmax / 3 to the grown one are
// merged into it. Each scaled fitness is then divided by its cluster's size,
// and the best member of every cluster whose raw fitness exceeds `sharing`
// times the population's best is listed for protection.
//
// The radius lives in two cells that outlive every search: with a fixed
// radius (complex_sharing != 0) dmax is complex_sharing; otherwise
// dmax = radius_reference / radius_divisor, where radius_reference is the
// mean individual-to-center distance of the previous call and the divisor
// grows by 5% while more than 85% of the clusters have a qualifying best and
// shrinks by 5% while fewer than 75% have one.
//
// Clusters are told apart by identity (a cluster is its slot in the arena
// below), so genomes need no equality.
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "ga/ga_types.hpp"
#include "platform/failure.hpp"

namespace Ga_share {

// The radius cells, 1.0 and 0.5 when the process starts; every engine of the
// process shares them.
extern double radius_divisor;
extern double radius_reference;

// Back to the values of a fresh process (for tests).
void reset_radius();

// The adaptive radius steers the share of clusters with a qualifying best
// (nb_bests / nb_clusters) into the band [share_low, share_high]. Above the
// band the divisor grows, so the next radius is smaller and the clusters
// smaller and more numerous; below it the divisor shrinks and the clusters
// grow. Both limits are strict: a share on the band's edge changes nothing.
inline constexpr double share_high = 0.85;
inline constexpr double share_low = 0.75;
// The divisor's factor per call: 5% up above the band, 5% down below it.
inline constexpr double divisor_growth = 1.05;
inline constexpr double divisor_shrink = 0.95;
// The divisor grows only from below this ceiling and shrinks only from above
// 1.0 (the radius equal to the mean distance), so it stays in (0.95, 105):
// the radius never falls much below a hundredth of the mean distance.
inline constexpr double divisor_ceiling = 100.0;

inline constexpr const char* negative_fitness_text =
    "The use of sharing requires a positive evaluation function!";

// The working state of one call: the clusters and each entry's cluster.
template <class I>
class clustering {
 public:
  using genome = typename I::genome;

  struct cluster {
    const genome* founder;         // the center until a barycenter replaces it
    std::optional<genome> moved;   // the center after a barycenter
    int size;
    const genome& center() const { return moved ? *moved : *founder; }
  };

  explicit clustering(std::span<I* const> pop)
      : pop_(pop), entry_cluster_(pop.size(), -1) {
    arena_.reserve(pop.size());
  }

  // Index of the first highest raw fitness, forcing every raw fitness in
  // index order; a negative one fails.
  int find_best() const {
    int best = 0;
    for (int i = 0; i < n(); ++i) {
      const double r = pop_[i]->raw_fitness();
      if (r < 0.0) throw Failure(negative_fitness_text);
      if (r > pop_[best]->raw_fitness()) best = i;
    }
    return best;
  }

  template <class Distance, class Barycenter>
  void do_clusters(Distance& distance, Barycenter& barycenter, double dmax) {
    list_.clear();
    list_.push_back(found(0));
    for (int i = 1; i < n(); ++i) {
      const genome& x = pop_[i]->data;
      // Nearest center; the head is measured first and again in the scan,
      // so among equal distances the cluster earlier in the list wins.
      int nearest = list_.front();
      double dnearest = distance(x, arena_[nearest].center());
      for (int c : list_) {
        const double d = distance(x, arena_[c].center());
        if (d < dnearest) {
          nearest = c;
          dnearest = d;
        }
      }
      if (dnearest > dmax) {
        list_.insert(list_.begin(), found(i));
      } else {
        cluster& c = arena_[nearest];
        genome center = barycenter(c.center(), c.size, x, 1);
        c.moved = std::move(center);
        c.size += 1;
        entry_cluster_[i] = nearest;
        merge_walk(distance, barycenter, nearest, dmax);
      }
    }
  }

  // The qualifying cluster bests, in the reverse of the list order.
  std::vector<int> get_best(double sharing, int best) const {
    const double threshold = pop_[best]->raw_fitness() * sharing;
    // Best member of every cluster in one pass over the entries: the lowest
    // index among equal maxima, as a scan of each cluster would find.
    std::vector<int> bi(arena_.size(), -1);
    std::vector<double> br(arena_.size(), -INFINITY);
    for (int i = 0; i < n(); ++i) {
      const int c = entry_cluster_[i];
      const double r = pop_[i]->raw_fitness();
      if (r > br[c]) {
        bi[c] = i;
        br[c] = r;
      }
    }
    std::vector<int> result;
    for (int c : list_)
      if (br[c] > threshold) result.push_back(bi[c]);
    std::reverse(result.begin(), result.end());
    return result;
  }

  // Mean over all (individual, cluster center) pairs of their distance.
  template <class Distance>
  double compute_dmean(Distance& distance) const {
    double total = 0.0;
    for (int i = 0; i < n(); ++i) {
      const genome& x = pop_[i]->data;
      double s = 0.0;
      for (int c : list_) s = distance(x, arena_[c].center()) + s;
      total = s + total;
    }
    return total / static_cast<double>(n()) / static_cast<double>(list_.size());
  }

  // Each scaled fitness divided by its cluster's size.
  void divide_by_sizes() const {
    for (int i = 0; i < n(); ++i)
      pop_[i]->scaled_fitness = pop_[i]->scaled_fitness / static_cast<double>(size_of(i));
  }

  int nb_clusters() const { return static_cast<int>(list_.size()); }
  // For tests: the list order (arena slots) and each entry's cluster.
  const std::vector<int>& list() const { return list_; }
  int cluster_of(int i) const { return entry_cluster_[i]; }
  int size_of(int i) const { return arena_[entry_cluster_[i]].size; }
  const genome& center_of_cluster(int c) const { return arena_[c].center(); }

 private:
  int n() const { return static_cast<int>(pop_.size()); }

  int found(int i) {
    arena_.push_back(cluster{&pop_[i]->data, std::nullopt, 1});
    const int c = static_cast<int>(arena_.size()) - 1;
    entry_cluster_[i] = c;
    return c;
  }

  // After cluster c has grown: walk the list, absorbing into c every cluster
  // closer than dmax / 3; each merge restarts the walk over the clusters not
  // yet absorbed, those already passed first (most recently passed first).
  // The list becomes c followed by the passed clusters, most recent first.
  template <class Distance, class Barycenter>
  void merge_walk(Distance& distance, Barycenter& barycenter, int c, double dmax) {
    const double dm3 = dmax / 3.0;
    std::deque<int> rest(list_.begin(), list_.end());
    std::vector<int> passed;  // in visiting order; the list holds it reversed
    while (!rest.empty()) {
      const int h = rest.front();
      rest.pop_front();
      if (h == c) continue;
      const double d = distance(arena_[h].center(), arena_[c].center());
      if (d >= dm3) {
        passed.push_back(h);
        continue;
      }
      merge(barycenter, h, c);
      for (int k : passed) rest.push_front(k);
      passed.clear();
    }
    list_.clear();
    list_.push_back(c);
    list_.insert(list_.end(), passed.rbegin(), passed.rend());
  }

  // h absorbed into c: the weighted barycenter, the summed size, and every
  // member of h moved to c.
  template <class Barycenter>
  void merge(Barycenter& barycenter, int h, int c) {
    genome center = barycenter(arena_[h].center(), arena_[h].size, arena_[c].center(),
                               arena_[c].size);
    arena_[c].moved = std::move(center);
    arena_[c].size = arena_[h].size + arena_[c].size;
    for (int& e : entry_cluster_)
      if (e == h) e = c;
  }

  std::span<I* const> pop_;
  std::vector<cluster> arena_;      // every cluster founded in this call
  std::vector<int> list_;           // the cluster list, head first
  std::vector<int> entry_cluster_;  // arena slot of each entry's cluster
};

// The whole step. `distance(x, y)` and `barycenter(x1, k1, x2, k2)` are the
// adapter's operations with the user argument bound. With sharing 0.0 only
// the best is found (every raw fitness forced and checked). An empty
// population gives the empty result and leaves the cells alone.
template <class I, class Distance, class Barycenter>
Ga::share_result share(Distance&& distance, Barycenter&& barycenter, const Ga::ga_config& cfg,
                       std::span<I* const> pop) {
  Ga::share_result result;
  if (pop.empty()) return result;
  clustering<I> cl(pop);
  const int best = cl.find_best();
  if (cfg.sharing == 0.0) {
    if (cfg.elitist) result.bests.push_back(best);
    return result;
  }
  const bool adaptive = cfg.complex_sharing == 0.0;
  if (!adaptive) {
    radius_reference = cfg.complex_sharing;
    radius_divisor = 1.0;
  }
  cl.do_clusters(distance, barycenter, radius_reference / radius_divisor);
  std::vector<int> bl = cl.get_best(cfg.sharing, best);
  const int nb_bests = static_cast<int>(bl.size());
  const int nb_clusters = cl.nb_clusters();
  if (adaptive) {
    const double ratio = static_cast<double>(nb_bests) / static_cast<double>(nb_clusters);
    radius_reference = cl.compute_dmean(distance);
    if (ratio > share_high && radius_divisor < divisor_ceiling)
      radius_divisor = divisor_growth * radius_divisor;
    else if (ratio < share_low && radius_divisor > 1.0)
      radius_divisor = divisor_shrink * radius_divisor;
  }
  cl.divide_by_sizes();
  if (cfg.elitist) result.bests = std::move(bl);
  result.nb_clusters = nb_clusters;
  result.nb_bests = nb_bests;
  result.dmean = radius_reference;
  return result;
}

}  // namespace Ga_share
