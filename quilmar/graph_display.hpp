#pragma once
// quilmar's mark in the search window: a disc of radius 7 in a given colour
// at the pixel of a point, drawn only when that pixel lies in the window. It
// neither restores the map nor waits; the search's picture does those.
#include "display/graph.hpp"

namespace Quilmar {

constexpr Graphics::color grey = Graphics::rgb(0x80, 0x80, 0x80);  // the candidate's colour
constexpr int mark_radius = 7;

void display(const point& x, Graphics::color colour);

}  // namespace Quilmar
