#pragma once
// The fused multiply-add of the processor's vector unit, x*y + z rounded
// once to nearest, for the processors that have it. It gives the exact
// error of a product, a quotient or a square root in one instruction
// (interval/corrected.hpp); `available` says whether it may be used.
namespace fused {

// Set once, before main, from the processor's feature flags (which also
// say whether the system saves the vector registers the instruction uses).
inline const bool available = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") != 0;
}();

// x*y + z with a single rounding. Only to be called when `available`.
inline double multiply_add(double x, double y, double z) {
  asm("vfmadd231sd %2, %1, %0" : "+x"(z) : "x"(x), "x"(y));
  return z;
}

}  // namespace fused
