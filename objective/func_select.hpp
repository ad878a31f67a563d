#pragma once
// The objective selector, shared by the point and the box forms: 0 is the
// formula, an odd number 2k-1 (k = 1..6) the k-th test function, the next
// even number the same function under the fixed random rotation.
#include <array>
#include <functional>

#include "platform/failure.hpp"

namespace Func {

// The test functions in selector order: griewank, ackley, rastrigin,
// schwefel, micha, helice.
template <class F>
using catalogue = std::array<F, 6>;

// Fails with "Undefined function selector" outside 0..12. The helix reads two
// coordinates, so with fewer it is refused here rather than failing at its
// first evaluation.
template <class F>
F select_objective(long selector, long dimension, const F& formula, const catalogue<F>& functions,
                   const std::function<F(const F&)>& rotated) {
  if (selector < 0 || selector > 12) throw Failure("Undefined function selector");
  if (selector == 0) return formula;
  if (selector >= 11 && dimension < 2) throw Failure("helice needs dim>=2");
  const F& plain = functions[static_cast<std::size_t>((selector - 1) / 2)];
  return selector % 2 == 1 ? plain : rotated(plain);
}

}  // namespace Func
