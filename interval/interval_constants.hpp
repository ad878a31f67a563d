#pragma once
// Constants private to the interval operations.
#include "interval/interval.hpp"

namespace Interval::detail {

interval two_pi_I();    // 2 pi rounded outward
interval half_pi_I();   // pi/2 rounded outward
double two_pow_63();    // 2^63, the reach of the x87 trigonometric reduction

}  // namespace Interval::detail
