#include "kormel/graph_kormel.hpp"

namespace Kormel::Graph {

// No colour is set: the black that init leaves stays in force.
void display(const point& p) { ::Graph::mark(p, 5); }

}  // namespace Kormel::Graph
