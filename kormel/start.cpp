#include "kormel/start.hpp"

#include <cinttypes>
#include <cstdio>

#include "kormel/func_kormel.hpp"
#include "kormel/graph_kormel.hpp"
#include "objective/copyleft.hpp"
#include "platform/output.hpp"
#include "platform/random.hpp"

namespace Kormel::Main {

namespace {

// Before every step: the clean map, a disc per vertex, then the user's key
// or click, whose answer is not used: kormel waits at every iteration.
class window_view : public Simplex::simplex_view {
 public:
  void init() override { Graph::init(); }
  void step(const std::vector<Simplex::vertex>& s) override {
    Graph::reset();
    for (const Simplex::vertex& v : s) Graph::display(v.p);
    Graph::wait();
  }
};

// dim coordinates in increasing index order, each u * bound_width + lowbound
// with u uniform in [0, 1).
point start_point() {
  point x0(static_cast<std::size_t>(Func::dim));
  for (double& x : x0) x = Random::float_(1.0) * Func::bound_width + Func::lowbound;
  return x0;
}

// The search's settings as the start-up published them.
simplex_settings published_settings() {
  return {.f = Func::f_x, .iterations = iterations, .alpha = alpha, .precision = precision};
}

}  // namespace

void start(Simplex::simplex_view& view) {
  platform::write_report([] {
    std::printf("dim=%ld highbound=%f lowbound=%f precision=%f iterations=%ld seed=%ld alpha=%f\n",
                Func::dim, Func::highbound, Func::lowbound, precision, iterations, seed, alpha);
    std::printf("\n");
  });
  Random::init(seed);
  const point x0 = start_point();
  const Simplex::result r = Simplex::simplex(published_settings(), x0, view);
  // The counter is 64 bits wide on both builds; it is printed whole.
  platform::write_report([&] {
    std::printf("iters=%" PRId64 "\n", r.iterations);
    for (double x : r.best.p) std::printf("%f ", x);
    std::printf("=%f\n", r.best.value);
  });
}

Simplex::simplex_view& graph_view() {
  static window_view view;
  return view;
}

void run(int argc, char** argv) {
  Copyleft::init(Copyleft::program_word::kormel);
  start_kormel(argc, argv);
  start(Func::disp_active ? graph_view() : Simplex::no_view());
}

}  // namespace Kormel::Main
