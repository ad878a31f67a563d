#pragma once
// What the start-up publishes for the interval branch and bound only.
#include <functional>

#include "interval/interval.hpp"
#include "objective/func.hpp"

namespace Func {

using box_function = std::function<Interval::interval(const Interval::box&)>;

extern double precisionx;           // smallest widest side worth bisecting
extern double precisionfx;          // smallest value width worth bisecting
extern Interval::box initial_box;   // dim copies of [lowbound, highbound]
extern box_function f_X;            // interval extension of f_x

}  // namespace Func
