// Definitions of the published settings for the test programs alone, so that
// the functions can be tried under chosen settings.
#include <cmath>

#include "objective/func.hpp"

namespace Func {
long dim = 2;
double highbound = 20.0;
double lowbound = -20.0;
double bound_width = 40.0;
long func = 1;
bool disp_active = false;
double pi = std::acos(-1.0);
matrix rot_matrix;
point_function f_x;
}  // namespace Func
