#pragma once
// The run's settings and objective, published once by the start-up and only
// read afterwards by the display and the optimisers.
#include <functional>

#include "platform/point.hpp"

namespace Func {

using point_function = std::function<double(const point&)>;

extern long dim;             // number of variables, >= 1
extern double highbound;     // the search box is [lowbound, highbound]^dim
extern double lowbound;
extern double bound_width;   // highbound - lowbound
extern long func;            // the objective selector
extern bool disp_active;     // display requested and dim = 2
extern double pi;            // acos(-1.0)
extern matrix rot_matrix;    // the fixed random rotation of the rotated test functions
extern point_function f_x;   // the objective, to be maximised

}  // namespace Func
