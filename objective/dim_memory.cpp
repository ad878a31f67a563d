#include "objective/dim_memory.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/failure.hpp"

namespace Func {

namespace {

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > most / b ? most : a * b;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) { return a > most - b ? most : a + b; }

}  // namespace

std::uint64_t doubles_held(long dim, held_points points) {
  if (dim <= 0) return 0;
  const auto n = static_cast<std::uint64_t>(dim);
  const std::uint64_t point_count = plus(times(points.per_dim, n), points.fixed);
  return times(plus(n, point_count), n);  // (n + points) * n: the matrix's n rows and the points
}

void check_dim_fits(long dim, held_points points, const platform::memory_figures& memory) {
  // Compared in doubles: the room in bytes is rounded down to whole doubles.
  // A saturated count exceeds every limit, since max_size is far below it.
  const std::uint64_t limit = std::min<std::uint64_t>(std::vector<double>().max_size(),
                                                      platform::memory_room(memory) / sizeof(double));
  if (doubles_held(dim, points) > limit) throw Failure("dim too large for memory");
}

}  // namespace Func
