#include "quilmar/start.hpp"

#include "objective/copyleft.hpp"
#include "objective/func.hpp"
#include "platform/random.hpp"
#include "quilmar/func_quilmar.hpp"
#include "quilmar/graph_display.hpp"
#include "quilmar/local_search.hpp"
#include "quilmar/report.hpp"

namespace Local {

namespace {

// The reports on standard output and the pictures in the window.
class program_view : public search_view {
 public:
  void init() override { Graph::init(); }
  long picture(const point& x, const point& y) override {
    Graph::reset();
    Graph::display(x, Graphics::black);
    Graph::display(y, Graph::grey);  // over the current point where they meet
    return Graph::wait();
  }
  void report(const point& x, double fx) override { write_report(x, fx); }
};

search_settings published_settings() {
  search_settings s;
  s.dim = Func::dim;
  s.box = {Func::lowbound, Func::highbound, Func::bound_width};
  s.stepgen = Func::stepgen;
  s.inct = Func::inct;
  s.dep = Func::dep;
  s.ddep = Func::ddep;
  s.disp_active = Func::disp_active;
  return s;
}

}  // namespace

void start() {
  Random::init(Func::seed);
  program_view view;
  search quilmar(published_settings(), Func::f_x, [] { return Random::float_(1.0); }, view);
  quilmar.begin();
  for (;;) quilmar.step();
}

}  // namespace Local

namespace Main {

void run(int argc, char** argv) {
  Copyleft::init(Copyleft::program_word::vespra);
  Func::start_quilmar(argc, argv);
  Local::start();
}

}  // namespace Main
