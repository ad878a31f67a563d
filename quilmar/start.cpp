/*
 * Connects quilmar's search to the rest of the program. published_settings copies the published
 * cells into a search_settings. start seeds the generator and then calls step for ever on a search
 * whose view writes each report to standard output and draws pictures on the graph. run puts the
 * banner and the start-up before start. A picture resets the graph, draws x in black and y in
 * grey, and returns what Graph::wait answers.
 */
#include "quilmar/start.hpp"

#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "platform/random.hpp"
#include "quilmar/func_quilmar.hpp"
#include "quilmar/graph_display.hpp"
#include "quilmar/report.hpp"

namespace Quilmar {

namespace {

// The reports on standard output and the pictures in the window.
class program_view : public search_view {
 public:
  void init() override { Graph::init(); }
  long picture(const point& x, const point& y) override {
    Graph::reset();
    display(x, Graphics::black);
    display(y, grey);  // over the current point where they meet
    return Graph::wait();
  }
  void report(const point& x, double fx) override { write_report(x, fx); }
};

}  // namespace

search_settings published_settings() {
  search_settings s;
  s.dim = Func::dim;
  s.box = {Func::lowbound, Func::highbound, Func::bound_width};
  s.stepgen = stepgen;
  s.inct = inct;
  s.dep = dep;
  s.ddep = ddep;
  s.disp_active = Func::disp_active;
  return s;
}

void start() {
  Random::init(seed);
  program_view view;
  // The search draws its random numbers through this lambda, which calls Random::float_(1.0) on
  // the generator seeded just above.
  search quilmar(published_settings(), Func::f_x, [] { return Random::float_(1.0); }, view);
  quilmar.begin();
  for (;;) quilmar.step();
}

void run(int argc, char** argv) {
  Copyleft::init(Copyleft::program_word::vespra);
  start_up(argc, argv);
  start();
}

}  // namespace Quilmar
