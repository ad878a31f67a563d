#pragma once
// Constants private to the interval operations.
#include <limits>

#include "interval/interval.hpp"

namespace Interval::detail {

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr interval whole{-inf, inf};  // the answer when nothing tighter holds

interval two_pi_I();    // 2 pi rounded outward
interval half_pi_I();   // pi/2 rounded outward
double two_pow_63();    // 2^63, the reach of the x87 trigonometric reduction

}  // namespace Interval::detail
