#include <utility>

#include "objective/rotate_interval.hpp"
#include "platform/failure.hpp"

namespace Rotate {

// Every X_j enters row i once, so each Y_i is the exact range of row i over
// the box, widened only by the outward rounding.
Interval::box mult_mat_I(const matrix& m, const Interval::box& x) {
  Interval::box y(m.size(), Interval::zero_I());
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i].size() > x.size()) throw Invalid_argument("index out of bounds");
    for (std::size_t j = 0; j < m[i].size(); ++j) y[i] = y[i] + (x[j] * m[i][j]);
  }
  return y;
}

Func::box_function rotated_I(matrix m, Func::box_function f) {
  return [m = std::move(m), f = std::move(f)](const Interval::box& x) {
    return f(mult_mat_I(m, x));
  };
}

}  // namespace Rotate
