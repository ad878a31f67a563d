#include "kormel/graph_kormel.hpp"

namespace Graph {

// No colour is set: the black that init leaves stays in force.
void display(const point& p) { mark(p, 5); }

}  // namespace Graph
