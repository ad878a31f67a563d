#pragma once
// kormel's mark on the search display: a vertex of the simplex.
#include "display/graph.hpp"

namespace Graph {

// A black disc of radius 5 at the pixel of p's first two coordinates, when
// that pixel lies in the window; drawn on the window only, so the next reset
// erases it. Neither restores the map nor waits.
void display(const point& p);

}  // namespace Graph
