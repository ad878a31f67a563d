#pragma once
// The genetic-algorithm engine's shared types and the adapter interface.
//
// The engine maximises a non-negative fitness over genomes it never looks
// into. A problem plugs in through an adapter: a class `L` whose static
// members are the sixteen items of `Ga_adapter` (below), bound at compile time
// by `Ga_optimize::Make<L>` (ga_optimize.hpp). Nothing on the path of `eval`
// goes through a virtual call or a type-erased callable.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/failure.hpp"

namespace Ga {

// ---------------------------------------------------------------------------
// The run's parameters (general.cfg, read by Ga_cfg::read_config).

// Fitness scaling, read from general.cfg as the integers 0 .. 3.
enum class scaling_scheme {
  scaling_none = 0,
  scaling_sigma_truncation = 1,
  scaling_power_law = 2,
  scaling_ranking = 3,
};

// One field per key of general.cfg, in this order.
struct ga_config {
  long seed = 0;        // the adapter's init seeds the generator with it
  long nbgens = 0;      // generations 1 .. nbgens; horizon of the power law
  long nbelems = 0;     // population size
  double pcross = 0.0;  // share of the population made by crossover
  double pmut = 0.0;    // share of the population made by mutation
  scaling_scheme scaling = scaling_scheme::scaling_none;
  bool elitist = false;          // protect the cluster bests
  double sharing = 0.0;          // 0.0: sharing off; else the elitism threshold
  double complex_sharing = 0.0;  // 0.0: adaptive radius; else the fixed radius
  bool evolutive = false;        // re-evaluate the survivors every generation
};

// ---------------------------------------------------------------------------
// Deferred raw fitness.
//
// `eval` returns a raw fitness that may be deferred. Two kinds are accepted:
//   - a plain `double`: a value already computed (the cheap common case);
//   - any copyable class with `double force() const` that computes its value
//     at most once, copies sharing that one computation (`lazy_fitness`).
// The engine forces it only where it needs the number: in index order when a
// generation is scaled, and in the sharing step.

inline double force(double already_computed) { return already_computed; }

template <class R>
  requires requires(const R& r) {
    { r.force() } -> std::convertible_to<double>;
  }
double force(const R& deferred) {
  return deferred.force();
}

template <class R>
concept deferred_double = std::copyable<R> && requires(const R& r) {
  { Ga::force(r) } -> std::convertible_to<double>;
};

// A raw fitness computed by `compute()` the first time it is forced. Copies
// share the one cell, so a value forced through any copy is seen by all and
// `compute` never runs twice.
template <class F>
class lazy_fitness {
 public:
  explicit lazy_fitness(F compute) : cell_(std::make_shared<cell>(std::move(compute))) {}

  double force() const {
    if (!cell_->done) {
      cell_->value = cell_->compute();
      cell_->done = true;
    }
    return cell_->value;
  }
  bool is_forced() const { return cell_->done; }
  // True when both copies come from one deferred value.
  bool shares_cell_with(const lazy_fitness& other) const { return cell_ == other.cell_; }

 private:
  struct cell {
    explicit cell(F f) : compute(std::move(f)) {}
    F compute;
    double value = 0.0;
    bool done = false;
  };
  std::shared_ptr<cell> cell_;
};

// ---------------------------------------------------------------------------
// Individuals and populations.

// One member of a population. Fields in this order: the deferred raw fitness
// as `eval` returned it, the working value of scaling and sharing (0.0 when
// the record is made), the genome.
template <class Genome, deferred_double Raw = double>
struct individual {
  using genome = Genome;
  using raw_type = Raw;

  Raw raw;
  double scaled_fitness = 0.0;
  Genome data;

  // The raw fitness, computed on first use.
  double raw_fitness() const { return static_cast<double>(Ga::force(raw)); }
};

// A read-only view of a population or a mating pool: `size()` slots, each a
// reference to an individual record. Indices are population indices
// 0 .. size() - 1. Two slots may refer to the same record (a pool holds one
// record in as many slots as it has copies), so `&view[i] == &view[j]` tells
// whether slots hold the very same record.
template <class Individual>
class population_view {
 public:
  population_view(Individual* const* slots, int size) : slots_(slots), size_(size) {}

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Individual& operator[](int i) const { return *slots_[i]; }

  class iterator {
   public:
    using value_type = Individual;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(Individual* const* p) : p_(p) {}
    const Individual& operator*() const { return **p_; }
    const Individual* operator->() const { return *p_; }
    iterator& operator++() { ++p_; return *this; }
    iterator operator++(int) { iterator t = *this; ++p_; return t; }
    bool operator==(const iterator&) const = default;

   private:
    Individual* const* p_ = nullptr;
  };
  iterator begin() const { return iterator(slots_); }
  iterator end() const { return iterator(slots_ + size_); }

 private:
  Individual* const* slots_;
  int size_;
};

// What the sharing step hands to the adapter (after_share), fields in order.
struct share_result {
  std::vector<int> bests;  // population indices to protect (empty unless elitist)
  int nb_clusters = 0;     // 0 when sharing is off
  int nb_bests = 0;        // cluster bests above the elitism threshold
  double dmean = 0.0;      // the clustering reference distance after the step
};

// ---------------------------------------------------------------------------
// The adapter.
//
// An adapter is a class L with these members (all functions static; `u` is
// the user argument given to `opti`, passed first to every operation, the
// same object for the whole run):
//
//   types    L::user_arg, L::genome (copyable; the engine never modifies one)
//   0  Fin_AG            class type L::Fin_AG, thrown by any operation of
//                        the adapter during a generation to end the loop
//                        after that generation
//   1  cfg               static const ga_config& cfg();
//   2  eval              static R eval(user_arg& u, long gen, const genome& x);
//                        R is double or a deferred_double (lazy_fitness)
//   3  generate          static genome generate(user_arg& u, int index);
//   4  cross             static std::pair<genome, genome>
//                            cross(user_arg& u, long gen, const genome& x1,
//                                  const genome& x2);
//   5  mutate            static genome mutate(user_arg& u, long gen, const genome& x);
//   6  distance          static double distance(user_arg& u, const genome& x,
//                                               const genome& y);
//   7  barycenter        static genome barycenter(user_arg& u, const genome& x1,
//                                               int k1, const genome& x2, int k2);
//   8  init              static void init(user_arg& u);
//   9  prepare_ag        static void prepare_ag(user_arg& u, const population& pop);
//   10 prepare_gen       static void prepare_gen(user_arg& u, long gen, const population& pop);
//   11 after_scale       static void after_scale(user_arg& u, long gen, const population& pop,
//                                                const individual& best);
//   12 after_share       static void after_share(user_arg& u, long gen, const population& pop,
//                                                const share_result& sh);
//   13 after_reproduce   static void after_reproduce(user_arg& u, long gen,
//                                                    const population& pool,
//                                                    const std::vector<int>& kept);
//   14 after_gen         static void after_gen(user_arg& u, long gen, const population& pop);
//   15 terminate_ag      static T terminate_ag(user_arg& u, const population& pop,
//                                            const std::vector<int>& bests, long last);
//                        T of the adapter's choice (void too); opti returns it
//
// where individual is Ga::individual<genome, R> and population is
// Ga::population_view<individual> (Ga::individual_of<L> and
// Ga::population_of<L> name them from outside the adapter). Inside the
// adapter's own definition, name them from its types:
//
//   struct my_adapter {
//     using user_arg = my_state;
//     using genome = std::vector<double>;
//     using individual = Ga::individual<genome>;  // eval returns double
//     using population = Ga::population_view<individual>;
//     struct Fin_AG {};
//     static const Ga::ga_config& cfg();
//     static double eval(user_arg& u, long gen, const genome& x);
//     ...
//     static void after_gen(user_arg& u, long gen, const population& pop);
//     static my_result terminate_ag(user_arg& u, const population& pop,
//                                   const std::vector<int>& bests, long last);
//   };
//   static_assert(Ga::Ga_adapter<my_adapter>);

// The raw-fitness type that L::eval returns.
template <class L>
using fitness_of = std::remove_cvref_t<decltype(L::eval(
    std::declval<typename L::user_arg&>(), 0L, std::declval<const typename L::genome&>()))>;

template <class L>
using individual_of = individual<typename L::genome, fitness_of<L>>;

template <class L>
using population_of = population_view<individual_of<L>>;

template <class L>
concept Ga_adapter =
    requires {
      typename L::user_arg;
      typename L::genome;
      typename L::Fin_AG;  // 0
    } &&
    // Fin_AG must be told apart from every failure of the engine and the
    // platform: its own class, not a base of theirs.
    std::is_class_v<typename L::Fin_AG> && !std::is_base_of_v<typename L::Fin_AG, Failure> &&
    !std::is_base_of_v<typename L::Fin_AG, Invalid_argument> &&
    !std::is_base_of_v<typename L::Fin_AG, Not_found> && std::copyable<typename L::genome> &&
    requires(typename L::user_arg& u, long gen, int i, const typename L::genome& x,
             const typename L::genome& y, const population_of<L>& pop,
             const individual_of<L>& best, const share_result& sh,
             const std::vector<int>& list) {
      { L::cfg() } -> std::convertible_to<const ga_config&>;  // 1
      requires deferred_double<fitness_of<L>>;                // 2
      { L::generate(u, i) } -> std::convertible_to<typename L::genome>;  // 3
      {
        L::cross(u, gen, x, y)
      } -> std::convertible_to<std::pair<typename L::genome, typename L::genome>>;  // 4
      { L::mutate(u, gen, x) } -> std::convertible_to<typename L::genome>;          // 5
      { L::distance(u, x, y) } -> std::convertible_to<double>;                      // 6
      { L::barycenter(u, x, i, y, i) } -> std::convertible_to<typename L::genome>;  // 7
      L::init(u);                                                                    // 8
      L::prepare_ag(u, pop);                                                         // 9
      L::prepare_gen(u, gen, pop);                                                   // 10
      L::after_scale(u, gen, pop, best);                                             // 11
      L::after_share(u, gen, pop, sh);                                               // 12
      L::after_reproduce(u, gen, pop, list);                                         // 13
      L::after_gen(u, gen, pop);                                                     // 14
      L::terminate_ag(u, pop, list, gen);                                            // 15
    };

// What opti returns: terminate_ag's result.
template <class L>
using terminate_result_of = decltype(L::terminate_ag(
    std::declval<typename L::user_arg&>(), std::declval<const population_of<L>&>(),
    std::declval<const std::vector<int>&>(), 0L));

}  // namespace Ga
