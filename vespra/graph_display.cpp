#include "vespra/graph_display.hpp"

namespace Graph {

void display(const point& x) { mark(x, 3); }

}  // namespace Graph
