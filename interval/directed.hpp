#pragma once
// Internal to the directed-rounding layer: the switch of the rounding field
// and a runner that evaluates a computation under one direction.
#include <cstdint>
#include <cstring>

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

// Round-to-nearest established with one read of the control word, written
// only when another direction held. Returns the control word with
// round-to-nearest, known from then on: a run of switches within one
// primitive goes through switch_known without reading it again (the
// primitives called in between change nothing but the rounding field, and
// restore it).
inline std::uint16_t nearest_in_force() {
  const std::uint16_t cw = x87::control_word();
  const auto nearest = static_cast<std::uint16_t>(cw & x87::rounding_field_clear);
  if (cw != nearest) x87::load_control_word(nearest);
  return nearest;
}
// bits: down, up, or 0 for round-to-nearest.
inline void switch_known(std::uint16_t nearest, std::uint16_t bits) {
  x87::load_control_word(static_cast<std::uint16_t>(nearest | bits));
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

// The 80-bit format as stored: the 64-bit significand with its explicit
// integer bit on top, then the sign bit over the 15-bit biased exponent.
struct extended_bits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

inline constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
inline constexpr std::uint16_t sign_bit = 0x8000;
inline constexpr std::uint16_t exponent_field = 0x7FFF;

inline extended_bits bits_of(extended v) {
  extended_bits b;
  std::memcpy(&b.significand, &v, sizeof b.significand);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const unsigned char*>(&v) + sizeof b.significand,
              sizeof b.sign_exponent);
  return b;
}

inline extended from_bits(extended_bits b) {
  extended v = 0;
  std::memcpy(&v, &b.significand, sizeof b.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof b.significand, &b.sign_exponent,
              sizeof b.sign_exponent);
  return v;
}

// Subnormals (exponent 0) share the scale of exponent 1, so the finite
// magnitudes, read as (exponent, significand) with the integer bit set from
// exponent 1 on, follow one another without gaps: a step is a significand
// increment or decrement with a carry or borrow into the exponent.
inline void step_away_from_zero(extended_bits& b) {
  if (++b.significand == 0) {  // past the binade: the next exponent
    b.significand = integer_bit;
    ++b.sign_exponent;         // the largest finite value becomes infinity
  } else if ((b.sign_exponent & exponent_field) == 0 && b.significand == integer_bit) {
    ++b.sign_exponent;         // the largest subnormal becomes the smallest normal
  }
}

// b is not zero.
inline void step_toward_zero(extended_bits& b) {
  const unsigned exponent = b.sign_exponent & exponent_field;
  if (b.significand == integer_bit && exponent > 1) {  // the bottom of a binade
    b.significand = ~std::uint64_t{0};
    --b.sign_exponent;
    return;
  }
  --b.significand;
  if (exponent == 1 && b.significand == integer_bit - 1) --b.sign_exponent;  // into the subnormals
}

// The finite value b moved `units` adjacent extended values up (toward
// +inf) or down; a step never goes past an infinity.
inline extended_bits step_bits(extended_bits b, bool upward, int units) {
  // Most steps stay within the binade of a normal value: one addition.
  const unsigned start = b.sign_exponent & exponent_field;
  const auto k = static_cast<std::uint64_t>(units);
  if (start != 0 && start != exponent_field) {
    if (((b.sign_exponent & sign_bit) != 0) != upward) {
      if (b.significand <= ~std::uint64_t{0} - k) {
        b.significand += k;
        return b;
      }
    } else if (b.significand >= integer_bit + k) {
      b.significand -= k;
      return b;
    }
  }
  for (int i = 0; i < units; ++i) {
    const unsigned exponent = b.sign_exponent & exponent_field;
    if (exponent == exponent_field) break;
    if (exponent == 0 && b.significand == 0) {  // either zero: the smallest subnormal
      b = {1, static_cast<std::uint16_t>(upward ? 0 : sign_bit)};
    } else if (((b.sign_exponent & sign_bit) != 0) != upward) {
      step_away_from_zero(b);
    } else {
      step_toward_zero(b);
    }
  }
  return b;
}

// The representation of v with a pseudo-subnormal (exponent 0, integer bit
// set) given the exponent 1 of the same value; false for an infinity or NaN.
inline bool finite_bits(extended v, extended_bits& b) {
  b = bits_of(v);
  const unsigned exponent = b.sign_exponent & exponent_field;
  if (exponent == exponent_field) return false;
  if (exponent == 0 && (b.significand & integer_bit)) ++b.sign_exponent;
  return true;
}

// v moved `units` adjacent extended values up (toward +inf) or down, as
// that many std::nextafter steps would, except that infinities and NaN stay
// as they are and a step never goes past an infinity.
inline extended step_extended(extended v, bool upward, int units) {
  extended_bits b;
  if (!finite_bits(v, b)) return v;
  return from_bits(step_bits(b, upward, units));
}

// The transcendental instructions come within about one extended unit of
// the exact value but do not round strictly in the direction asked for;
// moving an inexact result this many units outward makes it a bound.
inline constexpr int instruction_margin = 4;

inline extended widen(extended v, std::uint16_t bits) {
  return step_extended(v, bits == up, instruction_margin);
}

// Both widenings of v, from one reading of its representation.
struct widened {
  extended low, high;
};
inline widened widen_both(extended v) {
  extended_bits b;
  if (!finite_bits(v, b)) return {v, v};
  return {from_bits(step_bits(b, false, instruction_margin)),
          from_bits(step_bits(b, true, instruction_margin))};
}

inline std::uint16_t opposite(std::uint16_t bits) { return bits == down ? up : down; }

}  // namespace chcw::detail
