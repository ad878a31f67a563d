#pragma once
// The memory a run holds at once that grows with dim²: the rotation matrix,
// built in every run, and the points of dim doubles that the program keeps
// beside it (kormel's simplex of dim + 1 vertices).
#include <cstdint>

#include "platform/memory.hpp"

namespace Func {

// How many points of dim doubles a program holds at once besides the
// matrix: per_dim * dim + fixed. Points whose number does not grow with dim
// hold only dim doubles each and are not counted.
struct held_points {
  std::uint64_t per_dim = 0;
  std::uint64_t fixed = 0;
};

// dim * dim + (per_dim * dim + fixed) * dim doubles, saturating at the
// largest 64-bit value instead of wrapping. dim >= 0.
std::uint64_t doubles_held(long dim, held_points points);

// Fails with "dim too large for memory" unless the doubles_held fit both in
// the largest array of doubles the library can make and in the memory room
// of `memory` (the smallest of its known figures). Checked before any of
// them is built.
void check_dim_fits(long dim, held_points points, const platform::memory_figures& memory);

}  // namespace Func
