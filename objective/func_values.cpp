// The published settings and objective, set once by the start-up.
#include "objective/func.hpp"

namespace Func {
long dim = 2;
double highbound = 20.0;
double lowbound = -20.0;
double bound_width = 40.0;
long func = 1;
bool disp_active = false;
double pi = 0.0;
matrix rot_matrix;
point_function f_x;
}  // namespace Func
