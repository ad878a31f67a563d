/*
 * Holds the radius cells shared by every sharing call, and resets them.
 */
#include "ga/ga_share.hpp"

namespace Ga_share {

// At 1.0, the first adaptive radius is radius_reference itself.
double radius_divisor = 1.0;
double radius_reference = 0.5;

void reset_radius() {
  radius_divisor = 1.0;
  radius_reference = 0.5;
}

}  // namespace Ga_share
