#pragma once
// Rotated forms of the test functions: f(M x) for a random orthonormal M drawn
// once from the process's generator.
#include "objective/func.hpp"
#include "platform/point.hpp"

namespace Rotate {

// A uniform double in [-1, 1): a draw from [0, 2) minus 1.
double rndg();

// An n by n matrix with orthonormal rows, from the next n*n draws of `rndg`
// (last entry of the last row first). Fails with "linear dependancy" when a
// row has no component left outside the span of the rows below it.
matrix matrot(long n);

// y_i = sum over j of m_ij * x_j, one coordinate per row of m. A point
// shorter than a row fails with Invalid_argument("index out of bounds").
point mult_mat_F(const matrix& m, const point& x);

// The function x -> f(mult_mat_F(m, x)).
Func::point_function rotated_F(matrix m, Func::point_function f);

}  // namespace Rotate
