#pragma once
// kormel's search display: the shared one, with kormel's own mark of a vertex
// of the simplex as its display.
#include "display/graph.hpp"

namespace Kormel::Graph {

using ::Graph::init;
using ::Graph::reset;
using ::Graph::wait;

// A black disc of radius 5 at the pixel of p's first two coordinates, when
// that pixel lies in the window; drawn on the window only, so the next reset
// erases it. Neither restores the map nor waits.
void display(const point& p);

}  // namespace Kormel::Graph
