// The published settings that the search reads, defined here so that each
// test of the search can choose them.
#include "objective/func_interval.hpp"

namespace Func {
bool disp_active = false;
double precisionx = 0.2;
double precisionfx = 0.001;
Interval::box initial_box;
point_function f_x;
box_function f_X;
}  // namespace Func
