/*
 * Marks a point with a disc of mark_radius in the given colour through Graph::mark.
 */
#include "quilmar/graph_display.hpp"

namespace Quilmar {

void display(const point& x, Graphics::color colour) { Graph::mark(x, mark_radius, colour); }

}  // namespace Quilmar
