#include "quilmar/graph_display.hpp"

namespace Graph {

void display(const point& x, Graphics::color colour) { mark(x, quilmar_radius, colour); }

}  // namespace Graph
