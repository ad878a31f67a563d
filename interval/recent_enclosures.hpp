#pragma once
// The enclosures of one interval function most recently computed, found
// again by their argument. A branch and bound cuts one side of a box at a
// time, so the halves carry every other side unchanged and their sines and
// cosines come back here. The enclosures kept are functions of the bits of
// the argument alone (they set their own rounding), so a found enclosure is
// exactly the one the computation would give. Direct-mapped: each argument
// has one slot, the latest argument of that slot wins.
#include <array>
#include <bit>
#include <cstdint>

#include "interval/interval.hpp"

namespace Interval::detail {

class recent_enclosures {
 public:
  // f(a) from the slot of a when it holds a, otherwise computed and kept.
  template <class F>
  interval find_or_compute(interval a, F f) {
    const auto low = std::bit_cast<std::uint64_t>(a.low);
    const auto high = std::bit_cast<std::uint64_t>(a.high);
    slot& s = slots_[index(low, high)];
    if (s.filled && s.low == low && s.high == high) return s.result;
    s = {low, high, f(a), true};
    return s.result;
  }

 private:
  static constexpr int index_bits = 10;
  struct slot {
    std::uint64_t low = 0, high = 0;
    interval result{};
    bool filled = false;
  };
  static std::size_t index(std::uint64_t low, std::uint64_t high) {
    const std::uint64_t mixed = (low ^ std::rotl(high, 29)) * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(mixed >> (64 - index_bits));
  }
  std::array<slot, std::size_t{1} << index_bits> slots_{};
};

}  // namespace Interval::detail
