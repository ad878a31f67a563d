#pragma once
// Internal to the directed-rounding layer: the switch of the rounding field
// and a runner that evaluates a computation under one direction.
#include <cmath>
#include <cstdint>

#include "interval/x87.hpp"

namespace chcw::detail {

using x87::extended;

inline constexpr std::uint16_t down = x87::round_down_bits;
inline constexpr std::uint16_t up = x87::round_up_bits;

// Only the rounding field of the control word changes.
inline void set_direction(std::uint16_t bits) {
  x87::load_control_word(
      static_cast<std::uint16_t>((x87::control_word() & x87::rounding_field_clear) | bits));
}
inline void restore_nearest() {
  x87::load_control_word(
      static_cast<std::uint16_t>(x87::control_word() & x87::rounding_field_clear));
}

// Runs f with the direction set and returns its result with round-to-nearest
// restored. The x87 wrappers are ordered asm statements, so everything f
// computes on the x87 unit happens under the direction.
template <class F>
auto under(std::uint16_t bits, F f) {
  set_direction(bits);
  auto result = f();
  restore_nearest();
  return result;
}

// The transcendental instructions come within about one extended unit of
// the exact value but do not round strictly in the direction asked for;
// moving an inexact result this many units outward makes it a bound.
inline constexpr int instruction_margin = 4;

inline extended widen(extended v, std::uint16_t bits) {
  if (std::isinf(v)) return v;
  const extended toward = bits == down ? -__builtin_huge_vall() : __builtin_huge_vall();
  for (int i = 0; i < instruction_margin; ++i) v = std::nextafter(v, toward);
  return v;
}

inline std::uint16_t opposite(std::uint16_t bits) { return bits == down ? up : down; }

}  // namespace chcw::detail
