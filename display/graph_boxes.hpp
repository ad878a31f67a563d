#pragma once
// talvix's part of the search display: the boxes of the branch-and-bound
// search and its picture of them. The other programs link the display
// without this part and mark their points with a display of their own, in
// their own namespaces.
#include <map>
#include <set>

#include "display/graph.hpp"
#include "interval/interval.hpp"

namespace Graph {

// The structural order of boxes: lexicographic over low(0), high(0), low(1),
// high(1), ...; a NaN bound equals itself and lies below every number, -0.0
// equals 0.0; a proper prefix comes first. Negative, zero or positive.
int compare(const Interval::box& a, const Interval::box& b);

struct box_less {
  bool operator()(const Interval::box& a, const Interval::box& b) const {
    return compare(a, b) < 0;
  }
};
using box_set = std::set<Interval::box, box_less>;
using midpoint_map = std::map<Interval::box, point, box_less>;

// Boxes in the search queue (outlined), boxes the search discarded (filled
// black) and the midpoint of every box ever queued.
const box_set& queued_boxes();
const box_set& black_boxes();
const midpoint_map& box_midpoints();

void add_box(const Interval::box& b, const point& mid);  // replaces an equal box's midpoint
void rem_box(const Interval::box& b);                    // its midpoint stays
void add_black(const Interval::box& b);
void rem_black(const Interval::box& b);

// Redraws the search on the clean map: queued boxes outlined in black with a
// white disc at their midpoints, discarded boxes filled black, a red disc at
// the best midpoint; then the user's answer, as Graph::wait.
long display(const point& best_mid);

}  // namespace Graph
