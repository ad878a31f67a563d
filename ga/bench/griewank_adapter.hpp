/*
 * real_adapter gathers, as static members, the genome operations and the hooks of an engine run,
 * which is instantiated with it as Ga_optimize::Make<adapter>::opti. Each Tag gets its own static
 * config, so separate benchmarks keep separate settings. A caller sets config and copies it into
 * the run_settings; init seeds the generator from that copy. The run_settings travels through
 * every call, carrying the dimension and the trivial flag and collecting the evaluation count.
 */
#pragma once
// Adapters for the engine's benchmarks: a real-coded search of Griewank's
// function over [-600, 600]^dim (blend crossover, one-coordinate mutation,
// Euclidean distance), and the same with a trivial evaluation that leaves the
// engine's own cost. Not part of any product.
#include <cmath>
#include <utility>
#include <vector>

#include "ga/ga_types.hpp"
#include "platform/random.hpp"

namespace ga_bench {

// At the origin the sum is 0 and the product 1, so f is 0 - 1 + 1 = 0, the minimum.
inline double griewank(const std::vector<double>& x) {
  double sum = 0.0, prod = 1.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sum += x[i] * x[i] / 4000.0;
    prod *= std::cos(x[i] / std::sqrt(static_cast<double>(i + 1)));
  }
  return sum - prod + 1.0;
}

struct run_settings {
  int dim = 2;
  bool trivial_eval = false;
  Ga::ga_config cfg;
  // Incremented by eval on every call, trivial ones included.
  long evaluations = 0;
};

template <class Tag>
struct real_adapter {
  struct Fin_AG {};
  using user_arg = run_settings;
  using genome = std::vector<double>;
  using individual = Ga::individual<genome>;
  using population = Ga::population_view<individual>;
  static constexpr double low = -600.0, high = 600.0;

  static inline Ga::ga_config config;
  static const Ga::ga_config& cfg() { return config; }

  // Maximised: 1 / (1 + f), f >= 0.
  static double eval(user_arg& u, long, const genome& x) {
    ++u.evaluations;
    // Returns 1 for any genome in the box, so every individual ties; reading x[0] needs a dim of
    // at least 1.
    if (u.trivial_eval) return 1.0 + x[0] * 0.0;
    // f = 0 gives 1 and f = 1 gives 0.5, so fitness lies in (0, 1].
    return 1.0 / (1.0 + griewank(x));
  }
  static genome generate(user_arg& u, int) {
    genome x(static_cast<std::size_t>(u.dim));
    for (double& xi : x) xi = low + Random::float_(high - low);
    return x;
  }
  static double clamp(double v) { return v < low ? low : (v > high ? high : v); }
  static std::pair<genome, genome> cross(user_arg&, long, const genome& x1, const genome& x2) {
    // With a = 0 the children are x2 and x1, and with a = 1 they are x1 and x2. Other values
    // extrapolate, hence the clamp: x1 = 0, x2 = 10, a = 1.5 gives -5 and 15.
    const double a = Random::float_(2.0) - 0.5;
    std::pair<genome, genome> c{genome(x1.size()), genome(x1.size())};
    for (std::size_t i = 0; i < x1.size(); ++i) {
      c.first[i] = clamp((1.0 - a) * x2[i] + x1[i] * a);
      c.second[i] = clamp((1.0 - a) * x1[i] + x2[i] * a);
    }
    return c;
  }
  static genome mutate(user_arg&, long, const genome& x) {
    genome m = x;
    const std::size_t i = static_cast<std::size_t>(Random::int_(static_cast<long>(x.size())));
    // One coordinate, chosen by Random::int_, is moved by Random::float_(60) - 30 and then clamped
    // to the box.
    m[i] = clamp(m[i] + Random::float_(60.0) - 30.0);
    return m;
  }
  static double distance(user_arg&, const genome& x, const genome& y) {
    double s = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) s += (x[i] - y[i]) * (x[i] - y[i]);
    return std::sqrt(s);
  }
  static genome barycenter(user_arg&, const genome& x1, int k1, const genome& x2, int k2) {
    genome b(x1.size());
    const double w = static_cast<double>(k1) + static_cast<double>(k2);
    // Weights by the counts: k1 = 3 and k2 = 1 give the point a quarter of the way from x1 to x2.
    for (std::size_t i = 0; i < x1.size(); ++i) b[i] = (x1[i] * k1 + x2[i] * k2) / w;
    return b;
  }
  static void init(user_arg& u) { Random::init(u.cfg.seed); }
  static void prepare_ag(user_arg&, const population&) {}
  static void prepare_gen(user_arg&, long, const population&) {}
  static void after_scale(user_arg&, long, const population&, const individual&) {}
  static void after_share(user_arg&, long, const population&, const Ga::share_result&) {}
  static void after_reproduce(user_arg&, long, const population&, const std::vector<int>&) {}
  static void after_gen(user_arg&, long, const population&) {}
  // The best raw fitness of the final population.
  static double terminate_ag(user_arg&, const population& pop, const std::vector<int>&, long) {
    // Fitness is positive, so starting from 0 is enough, and ga_bench_run recovers f as 1 / best -
    // 1.
    double best = 0.0;
    for (const individual& ind : pop) best = std::max(best, ind.raw_fitness());
    return best;
  }
};

// The engine's usual settings in these benchmarks.
inline Ga::ga_config bench_config(long nbelems, long nbgens, bool sharing) {
  Ga::ga_config c;
  c.seed = 1;
  c.nbelems = nbelems;
  c.nbgens = nbgens;
  c.pcross = 0.6;
  c.pmut = 0.2;
  c.scaling = Ga::scaling_scheme::scaling_sigma_truncation;
  c.elitist = true;
  c.sharing = sharing ? 0.8 : 0.0;
  c.complex_sharing = 0.0;
  c.evolutive = false;
  return c;
}

}  // namespace ga_bench
