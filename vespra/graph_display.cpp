/*
 * Draws one individual as a radius-3 mark at its point.
 */
#include "vespra/graph_display.hpp"

namespace Vespra {

void display(const point& x) { Graph::mark(x, 3); }

}  // namespace Vespra
