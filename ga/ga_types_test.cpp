// The adapter interface accepts a plain adapter written against the aliases,
// and the deferred raw fitness is computed once and shared by its copies.
#include "ga/ga_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ga/ga_optimize.hpp"

namespace {

// The smallest adapter the concept accepts: each operation returns its input, a copy or a
// constant, so only the member signatures are put to the test.
struct plain_adapter {
  struct user_arg {
    int calls = 0;
  };
  using genome = double;
  using individual = Ga::individual<genome>;
  using population = Ga::population_view<individual>;
  // An empty class of its own, as the concept requires, rather than a base of Failure,
  // Invalid_argument or Not_found.
  struct Fin_AG {};
  static const Ga::ga_config& cfg() {
    // A function-local static lets cfg return a reference that stays valid for the whole run;
    // every field keeps its default.
    static Ga::ga_config c;
    return c;
  }
  static double eval(user_arg&, long, const genome& x) { return x; }
  static genome generate(user_arg&, int i) { return i; }
  static std::pair<genome, genome> cross(user_arg&, long, const genome& a, const genome& b) {
    return {a, b};
  }
  static genome mutate(user_arg&, long, const genome& x) { return x; }
  static double distance(user_arg&, const genome& x, const genome& y) { return x - y; }
  static genome barycenter(user_arg&, const genome& x1, int k1, const genome& x2, int k2) {
    return (x1 * k1 + x2 * k2) / (k1 + k2);
  }
  static void init(user_arg&) {}
  static void prepare_ag(user_arg&, const population&) {}
  static void prepare_gen(user_arg&, long, const population&) {}
  static void after_scale(user_arg&, long, const population&, const individual&) {}
  static void after_share(user_arg&, long, const population&, const Ga::share_result&) {}
  static void after_reproduce(user_arg&, long, const population&, const std::vector<int>&) {}
  static void after_gen(user_arg&, long, const population&) {}
  // Returning std::string shows that terminate_ag may choose any result type, and
  // terminate_result_of must report exactly that type.
  static std::string terminate_ag(user_arg&, const population&, const std::vector<int>&, long) {
    return "done";
  }
};
static_assert(Ga::Ga_adapter<plain_adapter>);
// individual_of derives the record type from eval's return type, double here, so it must equal the
// alias the adapter wrote for itself.
static_assert(std::is_same_v<Ga::individual_of<plain_adapter>, plain_adapter::individual>);
static_assert(std::is_same_v<Ga::terminate_result_of<plain_adapter>, std::string>);

// Has no Fin_AG and no operation but eval, so the concept must evaluate to false rather than fail
// to compile.
struct no_fin_ag {
  using user_arg = int;
  using genome = double;
  static double eval(user_arg&, long, const genome& x) { return x; }
};
static_assert(!Ga::Ga_adapter<no_fin_ag>);

// b is copied from a before anything is forced, so the two share one cell: forcing b must mark a
// as forced, and a's own force must reuse the value, leaving runs at 1.
TEST(DeferredFitness, ComputedOnceAndSharedByCopies) {
  int runs = 0;
  auto compute = [&runs] {
    ++runs;
    return 2.5;
  };
  Ga::lazy_fitness<decltype(compute)> a(compute);
  const auto b = a;
  // Constructing and copying alone must not run compute.
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(b.is_forced());
  EXPECT_EQ(Ga::force(b), 2.5);
  EXPECT_TRUE(a.is_forced());
  EXPECT_EQ(Ga::force(a), 2.5);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(a.shares_cell_with(b));
}

TEST(PopulationView, SlotsReferToRecords) {
  // Brace-initialised in field order: raw fitness, scaled fitness, genome.
  Ga::individual<double> x{1.0, 0.0, 7.0}, y{2.0, 0.0, 8.0};
  // Slot 2 refers to x again, as a mating pool holds one record once per copy.
  Ga::individual<double>* slots[] = {&x, &y, &x};
  Ga::population_view<Ga::individual<double>> pool(slots, 3);
  EXPECT_EQ(pool.size(), 3);
  EXPECT_EQ(&pool[0], &pool[2]);
  double sum = 0.0;
  for (const auto& ind : pool) sum += ind.raw_fitness();
  // Iteration visits slots, not records, so x counts twice: 1 + 2 + 1 = 4.
  EXPECT_EQ(sum, 4.0);
}

}  // namespace
