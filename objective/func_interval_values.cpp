// The values published for the interval branch and bound only.
#include "objective/func_interval.hpp"

namespace Func {
double precisionx = 0.2;
double precisionfx = 0.001;
Interval::box initial_box;
box_function f_X;
}  // namespace Func
