#pragma once
// Floating-point results rounded in a chosen direction, computed on the x87
// unit in 80-bit extended precision.
//
// Naming: the operation prefixed by f (fadd, fsqrt); _low rounds toward
// -inf, _high toward +inf, no suffix rounds in the mode in force (nearest
// unless set_low/set_high left another one); a further _l takes and returns
// extended values. Every directed function returns with round-to-nearest in
// force, whatever mode held on entry, and changes nothing in the control
// word but its rounding field.
//
// Not reentrant in the sense that the rounding mode belongs to the thread's
// x87 unit; the program is single-threaded.

namespace chcw {

// The x87 80-bit format (64-bit significand) on i386 and x86-64 alike.
using extended = long double;

// ---- Rounding switch -----------------------------------------------------
void set_nearest();
void set_low();   // toward -inf, left in force until the next directed call
void set_high();  // toward +inf, likewise

// ---- Arithmetic: x op y --------------------------------------------------
double fadd(double x, double y);
double fadd_low(double x, double y);
double fadd_high(double x, double y);
extended fadd_l(extended x, extended y);
extended fadd_low_l(extended x, extended y);
extended fadd_high_l(extended x, extended y);

double fsub(double x, double y);
double fsub_low(double x, double y);
double fsub_high(double x, double y);
extended fsub_l(extended x, extended y);
extended fsub_low_l(extended x, extended y);
extended fsub_high_l(extended x, extended y);

double fmul(double x, double y);
double fmul_low(double x, double y);
double fmul_high(double x, double y);
extended fmul_l(extended x, extended y);
extended fmul_low_l(extended x, extended y);
extended fmul_high_l(extended x, extended y);

double fdiv(double x, double y);
double fdiv_low(double x, double y);
double fdiv_high(double x, double y);
extended fdiv_l(extended x, extended y);
extended fdiv_low_l(extended x, extended y);
extended fdiv_high_l(extended x, extended y);

// ---- Conversions ---------------------------------------------------------
double ffloat(long i);
double ffloat_low(long i);
double ffloat_high(long i);
double to_low(extended x);
double to_high(extended x);

// ---- Remainders ----------------------------------------------------------
// x - q*y with q = x/y truncated toward zero (the C fmod rule); exact.
extended fprem_l(extended x, extended y);
double fprem(double x, double y);
// IEEE remainder x - n*y, n = x/y rounded to nearest even; quotient_bits is
// the three low bits of abs(n).
void fprem1_l(extended x, extended y, extended& rem, int& quotient_bits);

// ---- Stored constants ----------------------------------------------------
// pi truncated to 64 bits is 0xC90FDAA22168C234 (the next bits are
// 1100 0100...), so the DOWN constants are truncations and PI_2_UP is the
// truncation plus one unit in the last place.
inline constexpr extended PI_2_UP = 0xC90FDAA22168C235p-63L;
inline constexpr extended PI_2_DOWN = 0xC90FDAA22168C234p-63L;
inline constexpr extended TWO_PI_DOWN = 0xC90FDAA22168C234p-61L;
inline constexpr extended PI_DOWN = 0xC90FDAA22168C234p-62L;
inline constexpr extended infinity = __builtin_huge_vall();
inline constexpr extended neg_infinity = -__builtin_huge_vall();

// ---- Elementary functions ------------------------------------------------
extended fsqrt_l(extended x);
extended fsqrt_low_l(extended x);
extended fsqrt_high_l(extended x);
double fsqrt(double x);
double fsqrt_low(double x);
double fsqrt_high(double x);

extended flog_l(extended x);
extended flog_low_l(extended x);
extended flog_high_l(extended x);
double flog(double x);
double flog_low(double x);
double flog_high(double x);

extended fexp_l(extended x);
extended fexp_low_l(extended x);
extended fexp_high_l(extended x);
double fexp(double x);
double fexp_low(double x);
double fexp_high(double x);

// x^y for x > 0, as 2^(y log2 x)
extended flog_pow_l(extended x, extended y);
extended flog_pow_low_l(extended x, extended y);
extended flog_pow_high_l(extended x, extended y);
double flog_pow(double x, double y);
double flog_pow_low(double x, double y);
double flog_pow_high(double x, double y);

extended facos_l(extended x);
extended facos_low_l(extended x);
extended facos_high_l(extended x);
double facos(double x);
double facos_low(double x);
double facos_high(double x);

extended fasin_l(extended x);
extended fasin_low_l(extended x);
extended fasin_high_l(extended x);
double fasin(double x);
double fasin_low(double x);
double fasin_high(double x);

// The angle of the point (x, y): atan2(y, x), abscissa first.
extended fatan_l(extended x, extended y);
extended fatan_low_l(extended x, extended y);
extended fatan_high_l(extended x, extended y);
double fatan(double x, double y);
double fatan_low(double x, double y);
double fatan_high(double x, double y);

// e^x - 1 (extended only)
extended fexm1_l(extended x);
extended fexm1_low_l(extended x);
extended fexm1_high_l(extended x);

// The lower bound of cosh is at least 1.
extended fcosh_l(extended x);
extended fcosh_low_l(extended x);
extended fcosh_high_l(extended x);
double fcosh(double x);
double fcosh_low(double x);
double fcosh_high(double x);

extended fsinh_l(extended x);
extended fsinh_low_l(extended x);
extended fsinh_high_l(extended x);
double fsinh(double x);
double fsinh_low(double x);
double fsinh_high(double x);

extended ftanh_l(extended x);
extended ftanh_low_l(extended x);
extended ftanh_high_l(extended x);
double ftanh(double x);
double ftanh_low(double x);
double ftanh_high(double x);

// Sine, cosine and tangent rounded to nearest.
extended fsin_l(extended x);
extended fcos_l(extended x);
extended ftan_l(extended x);
double fsin(double x);
double fcos(double x);
double ftan(double x);

// ---- Directed trigonometric bounds ---------------------------------------
extended fsin_low_l(extended x);
extended fsin_high_l(extended x);
extended fcos_low_l(extended x);
extended fcos_high_l(extended x);
extended ftan_low_l(extended x);
extended ftan_high_l(extended x);
double fsin_low(double x);
double fsin_high(double x);
double fcos_low(double x);
double fcos_high(double x);
double ftan_low(double x);
double ftan_high(double x);

// Bounds of cos x and sin x for an endpoint x whose position in the period
// is s (x REM 2pi; for the sine raised by 2pi when below -pi/2).
extended fcos_low_aux(extended x, extended s);
extended fcos_high_aux(extended x, extended s);
extended fsin_low_aux(extended x, extended s);
extended fsin_high_aux(extended x, extended s);

// An enclosure [lo, hi] of cos or sin over [a, b], a <= b; [-1, 1] for NaN
// or infinite bounds, bounds of magnitude 2^63 or more, or a full period.
void fcos_I(extended a, extended b, double& lo, double& hi);
void fsin_I(extended a, extended b, double& lo, double& hi);
// The same enclosures with every directed step in its own switch, endpoint
// by endpoint; fcos_I and fsin_I group the steps by rounding and must give
// the same bits (the tests compare the two).
void fcos_I_by_steps(extended a, extended b, double& lo, double& hi);
void fsin_I_by_steps(extended a, extended b, double& lo, double& hi);

// The value of sin (or cos) of q*pi/2 + r for the quadrant q in 0..3;
// Failure("fsin_reduction") / Failure("fcos_reduction") otherwise.
extended fsin_reduction(extended r, long q);
extended fcos_reduction(extended r, long q);

}  // namespace chcw
