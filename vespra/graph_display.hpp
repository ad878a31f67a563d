#pragma once
// vespra's mark of one individual in the search display.
#include "display/graph.hpp"

namespace Vespra {

// A disc of radius 3 in the current colour at the pixel of (x0, x1), when
// that pixel lies in the window; nothing otherwise. It sets no colour and
// neither restores the map nor waits: its caller does.
void display(const point& x);

}  // namespace Vespra
