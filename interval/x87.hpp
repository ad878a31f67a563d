#pragma once
// The only place that speaks to the x87 unit. Every function is one or two
// instructions in a volatile asm statement that also clobbers memory, so the
// compiler keeps them in program order with the control-word loads: an
// operation whose rounding depends on the mode can never be folded, hoisted
// or moved across a switch of direction. Values travel between statements
// as 80-bit long doubles, which loads and stores carry exactly; the only
// inexact move, extended to double, is itself an instruction here.
//
// Operands sit on the register stack through the "t" (top) and "u" (second)
// constraints; an instruction that pops its second operand clobbers st(1).
#include <cstdint>

namespace x87 {

using extended = long double;

// Control word: bits 10-11 hold the rounding control.
inline constexpr std::uint16_t rounding_field_clear = 0xF3FF;
inline constexpr std::uint16_t round_down_bits = 0x0400;  // toward -inf
inline constexpr std::uint16_t round_up_bits = 0x0800;    // toward +inf

// Status word: the condition flags left by FPREM, FPREM1 and FSIN.
inline constexpr std::uint16_t flag_c0 = 0x0100;
inline constexpr std::uint16_t flag_c1 = 0x0200;
inline constexpr std::uint16_t flag_c2 = 0x0400;
inline constexpr std::uint16_t flag_c3 = 0x4000;

inline std::uint16_t control_word() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
  return cw;
}

inline void load_control_word(std::uint16_t cw) {
  asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

// The four operations, x op y, rounded in the mode in force.
inline extended add(extended x, extended y) {
  asm volatile("fadd %%st(1), %%st" : "=t"(x) : "0"(x), "u"(y) : "memory");
  return x;
}
inline extended sub(extended x, extended y) {
  asm volatile("fsub %%st(1), %%st" : "=t"(x) : "0"(x), "u"(y) : "memory");
  return x;
}
inline extended mul(extended x, extended y) {
  asm volatile("fmul %%st(1), %%st" : "=t"(x) : "0"(x), "u"(y) : "memory");
  return x;
}
inline extended div(extended x, extended y) {
  asm volatile("fdiv %%st(1), %%st" : "=t"(x) : "0"(x), "u"(y) : "memory");
  return x;
}

// The extended value rounded to double in the mode in force.
inline double to_double(extended x) {
  double d;
  asm volatile("fstl %0" : "=m"(d) : "t"(x) : "memory");
  return d;
}

// A 64-bit integer, loaded exactly.
inline extended from_int64(std::int64_t i) {
  extended r;
  asm volatile("fildll %1" : "=t"(r) : "m"(i) : "memory");
  return r;
}

// The extended value rounded to a 64-bit integer in the mode in force
// (nearest, floor when rounding down, ceiling when rounding up); the value
// must lie within the 64-bit range. FISTP pops its operand.
inline std::int64_t to_int64(extended x) {
  std::int64_t i;
  asm volatile("fistpll %0" : "=m"(i) : "t"(x) : "st", "memory");
  return i;
}

// Constants rounded in the mode in force.
inline extended log2_e() {
  extended r;
  asm volatile("fldl2e" : "=t"(r) : : "memory");
  return r;
}
inline extended ln_2() {
  extended r;
  asm volatile("fldln2" : "=t"(r) : : "memory");
  return r;
}

inline extended sqrt(extended x) {
  asm volatile("fsqrt" : "=t"(x) : "0"(x) : "memory");
  return x;
}

// y * log2(x)
inline extended y_log2_x(extended y, extended x) {
  asm volatile("fyl2x" : "=t"(x) : "0"(x), "u"(y) : "st(1)", "memory");
  return x;
}

// 2^f - 1, for abs(f) <= 1
inline extended two_pow_minus_1(extended f) {
  asm volatile("f2xm1" : "=t"(f) : "0"(f) : "memory");
  return f;
}

// x rounded to an integer in the mode in force
inline extended round_to_integer(extended x) {
  asm volatile("frndint" : "=t"(x) : "0"(x) : "memory");
  return x;
}

// m * 2^n, n truncated to an integer
inline extended scale(extended m, extended n) {
  asm volatile("fscale" : "=t"(m) : "0"(m), "u"(n) : "memory");
  return m;
}

// The angle of the point (x, y), in [-pi, pi].
inline extended atan2(extended y, extended x) {
  asm volatile("fpatan" : "=t"(x) : "0"(x), "u"(y) : "st(1)", "memory");
  return x;
}

// Sine, cosine and tangent of an argument below 2^63 in magnitude (callers
// check the range: outside it the instructions leave their operand).
inline extended sin(extended x) {
  asm volatile("fsin" : "=t"(x) : "0"(x) : "memory");
  return x;
}
inline extended cos(extended x) {
  asm volatile("fcos" : "=t"(x) : "0"(x) : "memory");
  return x;
}
inline extended tan(extended x) {
  // FPTAN pushes 1.0 above the tangent; drop it.
  asm volatile("fptan\n\tfstp %%st(0)" : "=t"(x) : "0"(x) : "memory");
  return x;
}

// One step of the partial remainder of x by y: FPREM (truncated quotient)
// or FPREM1 (nearest quotient). Returns the status word, whose C2 flag is
// set while the reduction is incomplete.
inline std::uint16_t partial_remainder(extended& x, extended y) {
  std::uint16_t status;
  asm volatile("fprem\n\tfnstsw %1" : "=t"(x), "=a"(status) : "0"(x), "u"(y) : "memory");
  return status;
}
inline std::uint16_t partial_remainder_nearest(extended& x, extended y) {
  std::uint16_t status;
  asm volatile("fprem1\n\tfnstsw %1" : "=t"(x), "=a"(status) : "0"(x), "u"(y) : "memory");
  return status;
}

}  // namespace x87
