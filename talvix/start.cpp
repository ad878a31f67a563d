/*
 * Runs the search once start-up has published its values. It prints the parameters line as a
 * report, hands the published objective, root box, precisions and display flag to
 * branch_and_bound, and prints the final record. run orders banner, settings and search.
 * graph_view supplies one view that forwards each call to Graph.
 */
#include "talvix/start.hpp"

#include <cstdio>

#include "display/graph_boxes.hpp"
#include "objective/copyleft.hpp"
#include "platform/output.hpp"
#include "talvix/func_talvix.hpp"

namespace Talvix::Main {

namespace {

// The search drawn in the display window.
class window_view : public B_and_b::search_view {
 public:
  void init() override { Graph::init(); }
  void add_box(const Interval::box& b, const point& mid) override { Graph::add_box(b, mid); }
  void rem_box(const Interval::box& b) override { Graph::rem_box(b); }
  void add_black(const Interval::box& b) override { Graph::add_black(b); }
  long display(const point& best_mid) override { return Graph::display(best_mid); }
};

// The search's settings as the start-up published them.
search_settings published_settings() {
  // Reads the published globals, so it is meaningful only after start_talvix has run.
  return {.f_x = Func::f_x,
          .f_X = f_X,
          .initial_box = initial_box,
          .precisionx = precisionx,
          .precisionfx = precisionfx,
          .disp_active = Func::disp_active};
}

}  // namespace

void start(B_and_b::search_view& view, B_and_b::search_counts* counts) {
  platform::write_report([] {
    std::printf("dim=%ld highbound=%f lowbound=%f precisionx=%f precisionfx=%f\n", Func::dim,
                Func::highbound, Func::lowbound, precisionx, precisionfx);
    // The empty line after the parameters line is what the run tests expect before the first
    // report.
    std::printf("\n");
  });
  B_and_b::record best = B_and_b::branch_and_bound(published_settings(), view, counts);
  B_and_b::print_final(best);
}

B_and_b::search_view& graph_view() {
  // Function-local static: one view for the whole run, built on first use.
  static window_view view;
  return view;
}

void run(int argc, char** argv, B_and_b::search_counts* counts) {
  Copyleft::init(Copyleft::program_word::talvix);
  start_talvix(argc, argv);
  start(graph_view(), counts);
}

}  // namespace Talvix::Main
