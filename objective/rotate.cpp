/*
 * Draws a random orthonormal matrix from the process's generator and applies it to points, so that
 * an objective f can be wrapped as x -> f(M x). matrot takes all n*n draws before it
 * orthonormalises anything, so how many draws it uses depends only on n. rotated_F keeps its own
 * matrix and function inside the returned closure.
 */
#include "objective/rotate.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/failure.hpp"
#include "platform/random.hpp"

namespace Rotate {

double rndg() { return Random::float_(2.0) - 1.0; }

// Gram-Schmidt from the last row up: each row loses its projections on the
// finished rows below it, then is scaled to unit length.
matrix matrot(long n) {
  if (n < 0) throw Invalid_argument("matrot");
  const std::size_t size = static_cast<std::size_t>(n);
  matrix m(size, std::vector<double>(size, 0.0));
  for (std::size_t i = size; i-- > 0;)
    for (std::size_t j = size; j-- > 0;) m[i][j] = rndg();
  for (std::size_t i = size; i-- > 0;) {
    std::vector<double>& row = m[i];
    // Rows are finished from the bottom up, so only the rows below i are already orthonormal and
    // only they are projected out.
    for (std::size_t j = size - 1; j > i; --j) {
      const std::vector<double>& done = m[j];
      double d = 0.0;
      // Each projection is measured against the row as already reduced by the rows handled before
      // it, not against the original draws.
      for (std::size_t k = size; k-- > 0;) d = done[k] * row[k] + d;
      for (std::size_t k = size; k-- > 0;) row[k] = row[k] - done[k] * d;
    }
    double s = 0.0;
    for (std::size_t k = size; k-- > 0;) s = row[k] * row[k] + s;
    // A zero remaining length means the draws for this row lie in the span of the rows below it.
    if (s <= 0.0) throw Failure("linear dependancy");
    const double q = 1.0 / std::sqrt(s);
    for (std::size_t k = size; k-- > 0;) row[k] = row[k] * q;
  }
  return m;
}

point mult_mat_F(const matrix& m, const point& x) {
  point y(m.size(), 0.0);
  for (std::size_t i = 0; i < m.size(); ++i) {
    // Only a point shorter than a row fails. Extra coordinates of a longer point are ignored, and
    // the result has one coordinate per row.
    if (m[i].size() > x.size()) throw Invalid_argument("index out of bounds");
    for (std::size_t j = 0; j < m[i].size(); ++j) y[i] = x[j] * m[i][j] + y[i];
  }
  return y;
}

Func::point_function rotated_F(matrix m, Func::point_function f) {
  return [m = std::move(m), f = std::move(f)](const point& x) { return f(mult_mat_F(m, x)); };
}

}  // namespace Rotate
