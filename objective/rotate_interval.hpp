#pragma once
// Rotated forms of the box functions.
#include "interval/interval.hpp"
#include "objective/func_interval.hpp"
#include "platform/point.hpp"

namespace Rotate {

// Y_i encloses the sum over j of m_ij * X_j: the axis-aligned box around the
// image of X. A box shorter than a row fails with
// Invalid_argument("index out of bounds").
Interval::box mult_mat_I(const matrix& m, const Interval::box& x);

// The function X -> f(mult_mat_I(m, X)).
Func::box_function rotated_I(matrix m, Func::box_function f);

}  // namespace Rotate
