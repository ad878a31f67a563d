// The generation loop over small adapters made for the tests: genomes are
// plain numbers, the fitness is scripted and the hooks record their calls.
#include "ga/ga_optimize.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ga/ga_share.hpp"
#include "platform/failure.hpp"
#include "platform/random.hpp"

namespace {

// What a run leaves for the checks: the genome, scaled fitness and record address of each slot in
// population order, plus last and bests as terminate_ag receives them; after_scale reuses it with
// bests holding the index of the best record.
struct snapshot {
  long last = 0;
  std::vector<int> bests;
  std::vector<double> genomes;
  std::vector<double> scaled;
  std::vector<const void*> records;
};

// A recording adapter. Its user argument scripts the fitness, the genomes
// and where Fin_AG is thrown.
struct recorder {
  // Empty signal type thrown by hit, eval and distance; the engine stops the loop on it only when
  // it comes from inside a generation.
  struct Fin_AG {};
  using genome = double;
  using individual = Ga::individual<genome>;
  using population = Ga::population_view<individual>;

  // Per-run state, made fresh by each test so that call lists and counters start empty. By default
  // the fitness equals the genome, slot i gets genome i, and a couple (a, b) gives children a + b
  // and a * b.
  struct user_arg {
    std::vector<std::string> calls;  // hooks with their generation
    int evals = 0;
    std::function<double(double)> fitness = [](double x) { return x; };
    std::function<double(int)> generator = [](int i) { return i; };
    std::function<std::pair<double, double>(double, double)> crossing = [](double a, double b) {
      return std::pair(a + b, a * b);
    };
    std::string stop_at;  // "after_scale 3", "eval 2" (the 2nd eval of a
                          // generation >= 1), "init", "distance" ...
    int stop_eval = -1;   // with "eval": the generation
    bool stop_distance = false;
    // Filled only by after_gen of generation 1, so a later population can be compared with it by
    // record address to see which slots were rewritten.
    std::vector<const void*> records_after_gen1;
    std::vector<double> genomes_after_gen1;
    // Counts the evaluations of the generation held in eval_gen; starting eval_gen at -1 makes
    // generation 0 reset the count too.
    int evals_this_gen = 0;
    long eval_gen = -1;
    snapshot at_after_scale;
  };

  // Static so each test can set the configuration before calling opti, which copies it through
  // cfg() at its start.
  static inline Ga::ga_config config;
  static const Ga::ga_config& cfg() { return config; }

  // The hook is recorded before the throw, so the stopping hook is the entry just before
  // "terminate_ag" in calls, which several tests check.
  static void hit(user_arg& u, const std::string& what) {
    u.calls.push_back(what);
    if (what == u.stop_at) throw Fin_AG();
  }
  // Record addresses let a test tell a slot that was written again from one left untouched.
  static snapshot take(const population& pop) {
    snapshot s;
    for (const individual& ind : pop) {
      s.genomes.push_back(ind.data);
      s.scaled.push_back(ind.scaled_fitness);
      s.records.push_back(&ind);
    }
    return s;
  }

  // Never goes through hit, so evaluations do not appear in calls. With stop_at "eval" it throws
  // on the second evaluation of generation stop_eval: with pcross 1 and four individuals that is
  // the second child of the first couple, after slot 0 is written and before slot 1 is.
  static double eval(user_arg& u, long gen, const genome& x) {
    ++u.evals;
    if (gen != u.eval_gen) u.evals_this_gen = 0, u.eval_gen = gen;
    ++u.evals_this_gen;
    if (u.stop_at == "eval" && gen == u.stop_eval && u.evals_this_gen == 2) throw Fin_AG();
    return u.fitness(x);
  }
  // Goes through hit, so calls holds one "generate" per slot; the initial evaluation that follows
  // is counted only.
  static genome generate(user_arg& u, int i) {
    hit(u, "generate");
    return u.generator(i);
  }
  static std::pair<genome, genome> cross(user_arg& u, long, const genome& a, const genome& b) {
    return u.crossing(a, b);
  }
  // Deterministic and draw-free, so a mutant's genome is its parent's plus 0.5.
  static genome mutate(user_arg&, long, const genome& x) { return x + 0.5; }
  // With stop_distance set it throws on the first distance requested, which with nbgens 0 is in
  // the final sharing step, outside any generation.
  static double distance(user_arg& u, const genome& x, const genome& y) {
    if (u.stop_distance) throw Fin_AG();
    return std::fabs(x - y);
  }
  // Mean of the two genomes weighted by k1 and k2: genome 0 with weight 1 and genome 3 with weight
  // 2 give 2.
  static genome barycenter(user_arg&, const genome& x1, int k1, const genome& x2, int k2) {
    return (x1 * k1 + x2 * k2) / (k1 + k2);
  }
  static void init(user_arg& u) { hit(u, "init"); }
  static void prepare_ag(user_arg& u, const population&) { hit(u, "prepare_ag"); }
  static void prepare_gen(user_arg& u, long gen, const population&) {
    hit(u, "prepare_gen " + std::to_string(gen));
  }
  // The index of best is found by address in the snapshot; a best outside the view would give the
  // population size.
  static void after_scale(user_arg& u, long gen, const population& pop, const individual& best) {
    u.at_after_scale = take(pop);
    u.at_after_scale.bests = {static_cast<int>(
        std::find(u.at_after_scale.records.begin(), u.at_after_scale.records.end(), &best) -
        u.at_after_scale.records.begin())};
    hit(u, "after_scale " + std::to_string(gen));
  }
  static void after_share(user_arg& u, long gen, const population&, const Ga::share_result&) {
    hit(u, "after_share " + std::to_string(gen));
  }
  // Records the pool size in the call text; generation_hooks expects it to equal nbelems.
  static void after_reproduce(user_arg& u, long gen, const population& pool,
                              const std::vector<int>&) {
    hit(u, "after_reproduce " + std::to_string(gen) + " pool " + std::to_string(pool.size()));
  }
  // The snapshot is taken before hit, so it is recorded even when the run stops at "after_gen 1".
  static void after_gen(user_arg& u, long gen, const population& pop) {
    if (gen == 1) {
      const snapshot s = take(pop);
      u.records_after_gen1 = s.records;
      u.genomes_after_gen1 = s.genomes;
    }
    hit(u, "after_gen " + std::to_string(gen));
  }
  // hit comes first, so stopping at "terminate_ag ..." throws out of opti before any snapshot is
  // returned.
  static snapshot terminate_ag(user_arg& u, const population& pop, const std::vector<int>& bests,
                               long last) {
    hit(u, "terminate_ag " + std::to_string(last));
    snapshot s = take(pop);
    s.last = last;
    s.bests = bests;
    return s;
  }
};
// Fails compilation if recorder no longer meets the adapter concept that Make requires.
static_assert(Ga::Ga_adapter<recorder>);

using engine = Ga_optimize::Make<recorder>;

// Shares of 0 make every slot a survivor, so no cross, mutate or further eval runs unless a test
// raises them; the other fields keep ga_config's defaults.
Ga::ga_config config(long nbelems, long nbgens) {
  Ga::ga_config c;
  c.nbelems = nbelems;
  c.nbgens = nbgens;
  c.pcross = 0.0;
  c.pmut = 0.0;
  c.scaling = Ga::scaling_scheme::scaling_none;
  return c;
}

// Each test starts from seed 1, three individuals and two generations; the sharing radius is reset
// before and after because Ga_share keeps radius_reference between runs.
class GaOptimize : public testing::Test {
 protected:
  void SetUp() override {
    Random::init(1);
    Ga_share::reset_radius();
    recorder::config = config(3, 2);
  }
  void TearDown() override { Ga_share::reset_radius(); }
};

// The five hooks of one generation in their order, with a pool of size n.
std::vector<std::string> generation_hooks(long gen, int n) {
  const std::string g = std::to_string(gen);
  return {"prepare_gen " + g, "after_scale " + g, "after_share " + g,
          "after_reproduce " + g + " pool " + std::to_string(n), "after_gen " + g};
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(GaOptimize, HooksComeInTheirOrder) {
  recorder::user_arg u;
  const snapshot s = engine::opti(u);
  EXPECT_EQ(u.calls, concat({{"init", "generate", "generate", "generate", "prepare_ag"},
                             generation_hooks(1, 3), generation_hooks(2, 3),
                             {"terminate_ag 2"}}));
  EXPECT_EQ(s.last, 2);
  EXPECT_EQ(u.evals, 3);  // the initial population; survivors keep their raw fitness
}

// A count of generations below 1 skips the loop: last is passed through unchanged and the genomes
// are still those generate gave, 0, 1 and 2.
TEST_F(GaOptimize, NoGenerationWhenNbgensIsZeroOrNegative) {
  for (long nbgens : {0L, -2L}) {
    recorder::config = config(3, nbgens);
    recorder::user_arg u;
    const snapshot s = engine::opti(u);
    EXPECT_EQ(u.calls, (std::vector<std::string>{"init", "generate", "generate", "generate",
                                                 "prepare_ag",
                                                 "terminate_ag " + std::to_string(nbgens)}));
    EXPECT_EQ(s.last, nbgens);
    EXPECT_EQ(s.genomes, (std::vector<double>{0, 1, 2}));
  }
}

// A stop in a generation's hook skips the rest of that generation, sets last to it, and
// terminate_ag still runs.
TEST_F(GaOptimize, FinAgEndsTheLoopAfterItsGeneration) {
  recorder::config = config(4, 10);
  {
    recorder::user_arg u;
    u.stop_at = "after_scale 3";
    const snapshot s = engine::opti(u);
    EXPECT_EQ(s.last, 3);
    EXPECT_EQ(u.calls.back(), "terminate_ag 3");
    EXPECT_EQ(u.calls[u.calls.size() - 2], "after_scale 3");
    // The final phase works on the population as generation 3's scaling
    // left it (sharing off: nothing divides it).
    EXPECT_EQ(s.scaled, u.at_after_scale.scaled);
    EXPECT_EQ(*std::max_element(s.scaled.begin(), s.scaled.end()), 1.0);
  }
  {
    recorder::user_arg u;
    u.stop_at = "after_gen 5";
    const snapshot s = engine::opti(u);
    EXPECT_EQ(s.last, 5);
    EXPECT_EQ(std::count(u.calls.begin(), u.calls.end(), "prepare_gen 6"), 0);
    EXPECT_EQ(s.scaled, (std::vector<double>(4, 0.0)));  // fresh records
  }
  // Each of these hooks stops at its own generation and is the call just before terminate_ag.
  const std::pair<std::string, long> other_hooks[] = {
      {"prepare_gen 1", 1}, {"after_share 2", 2}, {"after_reproduce 4 pool 4", 4}};
  for (const auto& [hook, gen] : other_hooks) {
    recorder::user_arg u;
    u.stop_at = hook;
    EXPECT_EQ(engine::opti(u).last, gen) << hook;
    EXPECT_EQ(u.calls[u.calls.size() - 2], hook);
  }
}

// Fin_AG from eval while generation 2's children are evaluated: the first
// child's record is stored, the other slots keep generation 1's records.
TEST_F(GaOptimize, FinAgInEvalLeavesTheSlotsWrittenSoFar) {
  recorder::config = config(4, 10);
  recorder::config.pcross = 1.0;
  recorder::user_arg u;
  u.generator = [](int i) { return i + 1.0; };
  u.stop_at = "eval";
  u.stop_eval = 2;
  const snapshot s = engine::opti(u);
  EXPECT_EQ(s.last, 2);
  ASSERT_EQ(u.records_after_gen1.size(), 4u);
  // Slot 0 holds generation 2's first child, a new record; the throw on the second child left
  // slots 1 to 3 as generation 1 wrote them.
  EXPECT_NE(s.records[0], u.records_after_gen1[0]);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(s.records[i], u.records_after_gen1[i]) << i;
    EXPECT_EQ(s.genomes[i], u.genomes_after_gen1[i]) << i;
  }
  EXPECT_EQ(u.calls.back(), "terminate_ag 2");
  EXPECT_EQ(u.calls[u.calls.size() - 2], "after_reproduce 2 pool 4");
}

// An empty population stopped before its first scaling: the final sharing
// step has nothing to look at and hands over no bests.
TEST_F(GaOptimize, FinAgBeforeScalingAnEmptyPopulation) {
  // nbelems 0 with nbgens 4 passes check; stopping at prepare_gen 1 avoids the scaling failure an
  // empty population meets, and radius_reference keeps its 2.0.
  recorder::config = config(0, 4);
  recorder::config.sharing = 0.5;
  recorder::config.elitist = true;
  recorder::user_arg u;
  u.stop_at = "prepare_gen 1";
  Ga_share::radius_reference = 2.0;
  const snapshot s = engine::opti(u);
  EXPECT_EQ(s.last, 1);
  EXPECT_TRUE(s.bests.empty());
  EXPECT_TRUE(s.genomes.empty());
  EXPECT_EQ(Ga_share::radius_reference, 2.0);
}

// Fin_AG from init, generate, prepare_ag or terminate_ag is not caught by the engine.
TEST_F(GaOptimize, FinAgOutsideTheGenerationsPassesOut) {
  for (const char* at : {"init", "generate", "prepare_ag", "terminate_ag 2"}) {
    recorder::user_arg u;
    u.stop_at = at;
    EXPECT_THROW(engine::opti(u), recorder::Fin_AG) << at;
  }
  // In the final sharing step.
  recorder::config.sharing = 0.5;
  recorder::config.nbgens = 0;
  recorder::user_arg u;
  u.stop_distance = true;
  EXPECT_THROW(engine::opti(u), recorder::Fin_AG);
}

// Without a stop, an empty population fails in generation 1's scaling; calls has no "generate"
// since there are no slots, and no terminate_ag follows.
TEST_F(GaOptimize, OtherFailuresPassOutWithoutTheFinalPhase) {
  recorder::config = config(0, 3);
  recorder::user_arg u;
  try {
    engine::opti(u);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.text(), "Ga_scale.normalize");
  }
  EXPECT_EQ(u.calls, (std::vector<std::string>{"init", "prepare_ag", "prepare_gen 1"}));

  recorder::config = config(3, 3);
  recorder::user_arg negative;
  // Fitness x - 1 gives slot 0 a raw fitness of -1; the failure comes between after_scale 1 and
  // after_share 1.
  negative.fitness = [](double x) { return x - 1.0; };
  try {
    engine::opti(negative);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.text(), "The use of sharing requires a positive evaluation function!");
  }
  EXPECT_EQ(negative.calls.back(), "after_scale 1");
}

// check refuses each of these before init, so calls stays empty.
TEST_F(GaOptimize, UnrunnableConfigurationsFailBeforeInit) {
  struct Case {
    Ga::ga_config cfg;
    std::string failure;
  };
  Ga::ga_config over = config(10, 5);
  over.pcross = 0.9;
  over.pmut = 0.2;
  Ga::ga_config negative_share = config(10, 5);
  negative_share.pmut = -0.1;
  Ga::ga_config nan_share = config(10, 5);
  nan_share.pcross = std::nan("");
  const Case cases[] = {
      {over, "pcross+pmut<=1"},
      {negative_share, "pmut>=0"},
      {nan_share, "pcross>=0"},
      {config(-1, 5), "nbelems>=0"},
      {config(0, 0), "nbelems>=1 or nbgens>=1"},
      {config(0, -4), "nbelems>=1 or nbgens>=1"},
  };
  for (const Case& c : cases) {
    recorder::config = c.cfg;
    recorder::user_arg u;
    try {
      engine::opti(u);
      ADD_FAILURE() << c.failure;
    } catch (const Failure& f) {
      EXPECT_EQ(f.text(), c.failure);
    }
    EXPECT_TRUE(u.calls.empty()) << c.failure;
  }
}

// Genomes 0, 1, 2 with raw fitness x + 1, no children, no mutants, no
// sharing, scaling none. Generation 1: scaled 0, 1/2, 1 sum to 3/2, so the
// expected copies are 0, 1, 2 exactly: the pool is {1, 2, 2} with no draw.
// Generation 2: raw 2, 3, 3 scale to 0, 1, 1: expected copies 0, 1.5, 1.5,
// one slot drawn between the two 2s: the population becomes {2, 2, 2}.
TEST_F(GaOptimize, WholeLoopWorkedOutByHand) {
  recorder::config = config(3, 2);
  recorder::config.elitist = true;
  recorder::user_arg u;
  u.fitness = [](double x) { return x + 1.0; };
  const snapshot s = engine::opti(u);
  std::vector<double> gen1 = u.genomes_after_gen1;
  std::sort(gen1.begin(), gen1.end());
  EXPECT_EQ(gen1, (std::vector<double>{1, 2, 2}));
  EXPECT_EQ(s.genomes, (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(s.bests, (std::vector<int>{0}));  // the first of the equal bests
  EXPECT_EQ(u.evals, 3);

  // Two individuals 1 and 2, raw fitness = genome, pcross 1: the pool holds
  // 2 twice (expected copies 0 and 2), so the one couple is (2, 2) and the
  // children are 2 + 2 and 2 * 2.
  recorder::config = config(2, 1);
  recorder::config.pcross = 1.0;
  recorder::user_arg c;
  c.generator = [](int i) { return i + 1.0; };
  const snapshot sc = engine::opti(c);
  EXPECT_EQ(sc.genomes, (std::vector<double>{4, 4}));
  EXPECT_EQ(c.evals, 4);
  EXPECT_TRUE(sc.bests.empty());

  // Evolutive: every survivor is evaluated again, 3 + 3 + 3.
  recorder::config = config(3, 2);
  recorder::config.evolutive = true;
  recorder::user_arg e;
  engine::opti(e);
  EXPECT_EQ(e.evals, 9);
}

// Final cluster bests: fixed radius 1 over 0, 0.5, 10, 10.5 with raw fitness
// 1, 2, 3, 4 gives bests [1, 3] from sharing, handed over as [3, 1].
TEST_F(GaOptimize, FinalClusterBestsByDecreasingRawFitness) {
  recorder::config = config(4, 0);
  recorder::config.elitist = true;
  recorder::config.sharing = 0.1;
  recorder::config.complex_sharing = 1.0;
  recorder::user_arg u;
  const std::vector<double> genomes = {0.0, 0.5, 10.0, 10.5};
  u.generator = [genomes](int i) { return genomes[i]; };
  u.fitness = [](double x) { return x < 5 ? 2 * x + 1 : x / 10.5 * 4; };
  EXPECT_EQ(engine::opti(u).bests, (std::vector<int>{3, 1}));

  // Equal raw fitness: the reverse of their order in bests.
  const std::vector<double> raw = {0, 0, 3.0, 0, 0, 0, 0, 1.0, 0, 3.0};
  std::vector<Ga::individual<double>> records;
  for (double r : raw) records.push_back({r, 0.0, 0.0});
  std::vector<Ga::individual<double>*> slots;
  for (auto& r : records) slots.push_back(&r);
  // bests {7, 2, 9} reversed is {9, 2, 7}; a stable sort by decreasing raw fitness over 3, 3 and 1
  // keeps 9 before 2, giving {9, 2, 7}.
  EXPECT_EQ(Ga_optimize::final_order({7, 2, 9}, std::span<Ga::individual<double>* const>(slots)),
            (std::vector<int>{9, 2, 7}));
}

// The generator and the crossing draw from Random, so the run depends on the seed alone; the
// radius is reset inside run because it survives between the two calls.
TEST_F(GaOptimize, SameSeedSameRun) {
  auto run = [](long seed) {
    Random::init(seed);
    Ga_share::reset_radius();
    recorder::config = config(20, 15);
    recorder::config.pcross = 0.6;
    recorder::config.pmut = 0.2;
    recorder::config.sharing = 0.3;
    recorder::config.elitist = true;
    recorder::config.scaling = Ga::scaling_scheme::scaling_ranking;
    recorder::user_arg u;
    u.generator = [](int) { return Random::float_(10.0); };
    u.crossing = [](double a, double b) {
      const double t = Random::float_(1.0);
      return std::pair(t * a + (1 - t) * b, t * b + (1 - t) * a);
    };
    u.fitness = [](double x) { return 1.0 + std::sin(x); };
    return engine::opti(u).genomes;
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

}  // namespace
