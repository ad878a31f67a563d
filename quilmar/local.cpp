/*
 * Wraps each coordinate once, in place, by the box's width toward its bounds.
 */
#include "quilmar/local.hpp"

namespace Local {

void scale(point& x, const box_bounds& box) {
  for (double& xi : x) {
    if (xi > box.highbound) xi -= box.bound_width;
    else if (xi < box.lowbound) xi += box.bound_width;
  }
}

}  // namespace Local
