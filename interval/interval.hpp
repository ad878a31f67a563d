#pragma once
// Intervals of doubles with outward rounding: every lower bound is rounded
// toward -inf and every upper bound toward +inf by the directed primitives of
// chcw (the bounds of + - * / and sqrt by their switch-free forms, the same
// bits), so a result encloses the exact result for any operands taken from
// the operand intervals.
//
// An interval is an immutable pair of bounds. There is no empty interval;
// bounds may be infinite, and nothing checks low <= high: an interval with
// its bounds out of order goes through the case tables like any other.
//
// Every operator also exists as a named function so that evaluators can
// keep operators in tables:
//   a + b  add_I_I    a + x  add_I_f    x + a  add_f_I
//   a - b  sub_I_I    a - x  sub_I_f    x - a  sub_f_I    -a  neg_I
//   a * b  mul_I_I    a * x  mul_I_f    x * a  mul_f_I
//   a / b  div_I_I    a / x  div_I_f    x / a  div_f_I
//   a ** x pow_I_f    a ** b pow_I_I    x ** a pow_f_I
// Broken preconditions raise Failure with the operation's name as text.
#include <cstdio>
#include <string>
#include <vector>

namespace Interval {

struct interval {
  double low;
  double high;
};

// One interval per coordinate.
using box = std::vector<interval>;

// ---- constants ------------------------------------------------------------
// [0, 0] and [1, 1]; pi and e rounded outward. The computed constants are
// made once, on first use, in the order pi, 2 pi, pi/2, e.
constexpr interval zero_I() { return {0.0, 0.0}; }
constexpr interval one_I() { return {1.0, 1.0}; }
interval pi_I();
interval e_I();

// ---- arithmetic -----------------------------------------------------------
interval add_I_I(interval a, interval b);
interval add_I_f(interval a, double y);
interval add_f_I(double x, interval a);
interval sub_I_I(interval a, interval b);
interval sub_I_f(interval a, double y);
interval sub_f_I(double x, interval b);
interval neg_I(interval a);  // exact
interval mul_I_I(interval a, interval b);
interval mul_I_f(interval a, double x);
interval mul_f_I(double x, interval a);
interval div_I_I(interval a, interval b);  // Failure "/$"
interval div_I_f(interval a, double x);    // Failure "/$."
interval div_f_I(double x, interval b);    // Failure "/.$"
// Remainders of the truncating division (C fmod) of every t in a by x.
interval mod_I_f(interval a, double x);  // Failure "mod_I_f"
interval inv_I(interval a);              // Failure "inv_I"

inline interval operator+(interval a, interval b) { return add_I_I(a, b); }
inline interval operator+(interval a, double y) { return add_I_f(a, y); }
inline interval operator+(double x, interval a) { return add_f_I(x, a); }
inline interval operator-(interval a, interval b) { return sub_I_I(a, b); }
inline interval operator-(interval a, double y) { return sub_I_f(a, y); }
inline interval operator-(double x, interval b) { return sub_f_I(x, b); }
inline interval operator-(interval a) { return neg_I(a); }
inline interval operator*(interval a, interval b) { return mul_I_I(a, b); }
inline interval operator*(interval a, double x) { return mul_I_f(a, x); }
inline interval operator*(double x, interval a) { return mul_f_I(x, a); }
inline interval operator/(interval a, interval b) { return div_I_I(a, b); }
inline interval operator/(interval a, double x) { return div_I_f(a, x); }
inline interval operator/(double x, interval b) { return div_f_I(x, b); }

// ---- powers and square root -----------------------------------------------
// The integer n enclosed by doubles (the bounds differ beyond 2^53).
interval float_i(long n);
interval sqrt_I(interval a);             // Failure "sqrt_I"
interval pow_I_i(interval a, long n);    // Failure "pow_I_i"
interval pow_I_f(interval a, double y);  // a ** y, Failure "**$."
interval pow_I_I(interval a, interval b);  // a ** b, Failure "**$"
interval pow_f_I(double x, interval b);    // x ** b, Failure "**.$"

// ---- elementary functions -------------------------------------------------
interval exp_I(interval a);
interval log_I(interval a);  // Failure "log_I"
interval cos_I(interval a);
interval sin_I(interval a);
interval tan_I(interval a);   // [-inf, +inf] where it cannot be bounded
interval acos_I(interval a);  // Failure "acos_I"
interval asin_I(interval a);  // Failure "asin_I"
interval atan_I(interval a);
// Angle of the points (x, y), ordinate first, within [-pi, pi].
interval atan2_I_I(interval y, interval x);  // Failure "atan2"
// The same, but a box left of the ordinate axis that crosses the abscissa
// axis gets an arc through pi (within [pi/2, 3 pi/2]) instead of [-pi, pi].
interval atan2mod_I_I(interval y, interval x);  // Failure "atan2mod_I_I"
interval cosh_I(interval a);
interval sinh_I(interval a);
interval tanh_I(interval a);

// ---- order-related operations ---------------------------------------------
interval abs_I(interval a);
interval sgn_I(interval a);       // [sign of low, sign of high]
interval truncate_I(interval a);  // [floor low, ceil high]
interval union_I_I(interval a, interval b);
interval max_I_I(interval a, interval b);
interval min_I_I(interval a, interval b);
// 1 when x lies above a, 0 inside, -1 below (also when NaN takes part).
int compare_I_f(interval a, double x);

// ---- measures ---------------------------------------------------------------
double size_I(interval a);               // high - low, rounded to nearest
double size_max_X(const box& b);         // largest width, rounded up
double size_mean_X(const box& b);        // mean width, sum rounded up
double size_x(const std::vector<double>& p);  // largest |coordinate|

// ---- printing ---------------------------------------------------------------
// A format is a printf conversion of one double, such as "%f" or "%.3g";
// any other format raises Invalid_argument.
std::string sprintf_I(const std::string& format, interval a);  // "[lo, hi]"
void fprintf_I(std::FILE* channel, const std::string& format, interval a);
void printf_I(const std::string& format, interval a);
void print_I(interval a);  // "[%f, %f] " on standard output
// Joined from the last interval to the first.
std::string sprintf_X(const std::string& format, const box& b);
void fprintf_X(std::FILE* channel, const std::string& format, const box& b);
void printf_X(const std::string& format, const box& b);
void print_X(const box& b);

}  // namespace Interval
