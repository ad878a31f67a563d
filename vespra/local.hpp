#pragma once
// vespra's problem adapter for the genetic engine: a genome is a point of
// [lowbound, highbound]^dim, its raw fitness f_x of the point. Besides the
// engine's operations it writes the progress report of each reported
// generation on standard output and draws the population in the display.
#include <utility>
#include <vector>

#include "ga/ga_types.hpp"
#include "objective/func.hpp"
#include "platform/point.hpp"

namespace Vespra {

// What the adapter reads of the run: the box, the report period, whether the
// display is on, and the objective. The start fills it once from the
// published values; the tests set it directly.
struct adapter_settings {
  long dim = 2;
  double lowbound = -20.0;   // the box is [lowbound, highbound]^dim
  double highbound = 20.0;
  double bound_width = 40.0;  // highbound - lowbound
  long stepgen = 100;         // a report every stepgen generations, >= 1
  bool disp_active = false;   // every generation reported, pictures drawn
  Func::point_function f;     // the raw fitness of a genome
};

// The display as the reports drive it: the window's functions in the
// program, stand-ins in the tests.
struct picture_ops {
  void (*reset)();               // restores the colour map
  void (*mark)(const point& x);  // marks one individual
  long (*wait)();                // the user's answer: generations to the next picture
};

struct L {
  struct user_arg {};  // the empty value; every operation ignores it
  using genome = point;
  using individual = Ga::individual<genome>;
  using population = Ga::population_view<individual>;
  struct Fin_AG {};  // vespra never raises it

  // general.cfg, read by the start.
  static inline Ga::ga_config config;
  // The run's settings and objective, filled by the start.
  static inline adapter_settings settings;
  // Generations still to run before the next picture; 1 at the start, so
  // the first picture shows the initial population in generation 1.
  static inline long display_countdown = 1;
  static picture_ops picture;

  static const Ga::ga_config& cfg() { return config; }

  // Wraps each coordinate once into the box: above highbound it goes down by
  // bound_width, below lowbound up by bound_width. Both tests are strict and
  // false for NaN; a coordinate more than one width outside stays outside.
  static genome wrap_into_box(const genome& x);

  // The objective at the point, computed at once.
  static double eval(user_arg& u, long gen, const genome& x);
  // A uniform point of the box: dim draws in [0, bound_width), in order.
  static genome generate(user_arg& u, int index);
  // Blend crossover with one coefficient a in [-0.5, 1.5) per couple:
  // c1 = (1 - a) x2 + a x1, c2 = (1 - a) x1 + a x2, each wrapped.
  static std::pair<genome, genome> cross(user_arg& u, long gen, const genome& x1,
                                         const genome& x2);
  // Moves every coordinate by a step of random size; see local.cpp.
  static genome mutate(user_arg& u, long gen, const genome& x);
  // Root of the mean squared coordinate difference.
  static double distance(user_arg& u, const genome& x, const genome& y);
  // (k1 x1 + k2 x2) / (k1 + k2), not wrapped.
  static genome barycenter(user_arg& u, const genome& x1, int k1, const genome& x2, int k2);
  // Seeds the process's generator with cfg().seed: vespra's only seeding.
  static void init(user_arg& u);

  static void prepare_ag(user_arg&, const population&) {}
  static void prepare_gen(user_arg&, long, const population&) {}
  // Counts down to the next picture; in a reported generation writes
  // "Generation <gen>", the best point and its value; draws the picture when
  // the count reaches 0 and takes the next count from the user.
  static void after_scale(user_arg& u, long gen, const population& pop, const individual& best);
  // In a reported generation writes "nb of best/clusters=<bests>/<clusters>".
  static void after_share(user_arg& u, long gen, const population& pop,
                          const Ga::share_result& sh);
  static void after_reproduce(user_arg&, long, const population&, const std::vector<int>&) {}
  static void after_gen(user_arg&, long, const population&) {}
  static void terminate_ag(user_arg&, const population&, const std::vector<int>&, long) {}
};

}  // namespace Vespra
