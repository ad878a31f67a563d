// Lower and upper bounds of sin, cos and tan of one number, and enclosures
// of sin and cos over an interval.
//
// A bound reduces its argument by pi/2 with one of the stored constants
// PI_2_UP or PI_2_DOWN, chosen by quadrant so that the reduced argument errs
// toward the required side. Such a constant P differs from pi/2 by eps
// (about +2.5e-20 or -8.3e-20), so the reduction r = x - n P is exact for P
// but off by n eps for pi/2, and n eps grows with x: a bound that trusted r
// alone would land on the wrong side near the extremes and, for large
// arguments, by whole units. Each reduction therefore carries the bracket
// [r + n eps_lo, r + n eps_hi] that provably holds the exact reduced
// argument, and the quadrant's function is bounded over that bracket, with
// a few extended units of margin for the sine, cosine and tangent
// instructions (exact zero arguments excepted).
#include <cmath>
#include <cstdint>
#include <limits>

#include "interval/chcw.hpp"
#include "interval/directed.hpp"
#include "platform/failure.hpp"

namespace chcw {

namespace {

constexpr extended nan = std::numeric_limits<extended>::quiet_NaN();
constexpr extended two_pow_63 = 0x1p63L;
constexpr extended neg_pi_2_up = -PI_2_UP;
constexpr extended neg_pi_2_down = -PI_2_DOWN;

// PI_2_UP - pi/2 and PI_2_DOWN - pi/2, each between two adjacent extended
// values.
constexpr extended eps_up_lo = 0x7.6733ae8fe47c65d8p-68L;
constexpr extended eps_up_hi = 0x7.6733ae8fe47c65ep-68L;
constexpr extended eps_down_lo = -0x1.898cc51701b839a4p-64L;
constexpr extended eps_down_hi = -0x1.898cc51701b839a2p-64L;

// Beyond this bracket width the bound is the trivial one; below it, and
// once centred on the quadrant, the bracket stays inside (-pi/2, pi/2),
// where the shapes used below hold.
constexpr extended widest_bracket = 0.25L;
constexpr extended bracket_limit = 1.2L;
// Recentring by more quadrants than this means the bracket is unusable.
constexpr extended most_quadrants = 0x1p20L;
// Relative error bound of the quotient estimate (x - r) / P.
constexpr extended quotient_error = 0x1p-61L;
constexpr extended exact_quotient_limit = 0x1p62L;

enum class side { low, high };
enum class table { sine, cosine };

// Floor and ceiling as FRNDINT rounding down and up (exact).
extended floor_l(extended x) {
  return detail::under(detail::down, [&] { return x87::round_to_integer(x); });
}
extended ceil_l(extended x) {
  return detail::under(detail::up, [&] { return x87::round_to_integer(x); });
}

// x - 8 floor(x / 8) (or 4), exact for integers below 2^64.
extended residue(extended x, extended modulus) {
  return x87::sub(x, x87::mul(floor_l(x87::div(x, modulus)), modulus));
}

extended nudge(extended v, side s) {
  return detail::widen(v, s == side::low ? detail::down : detail::up);
}

// ---- Sine and cosine of a reduced argument, bounded -----------------------
extended sin_bound(extended v, side s) {
  if (v == 0) return v;
  const extended b = nudge(x87::sin(v), s);
  return s == side::low ? (b < -1 ? -1.0L : b) : (b > 1 ? 1.0L : b);
}
extended cos_bound(extended v, side s) {
  if (v == 0) return 1.0L;
  const extended b = nudge(x87::cos(v), s);
  return b > 1 ? 1.0L : b;
}
// tan v for v in (-pi/2, pi/2)
extended tan_bound(extended v, side s) {
  if (v == 0) return v;
  return nudge(x87::tan(v), s);
}

// ---- Reduction by pi/2 with its bracket -----------------------------------
struct reduction {
  extended r;   // x - n P, exact
  int q;        // n mod 4
  extended lo;  // the exact x - n pi/2 lies in [lo, hi]
  extended hi;
};

// A large n shifts the bracket by n eps, whole quadrants from about 2^64
// on: move it back by the nearest multiple m of pi/2 (m pi/2 lies between
// m PI_2_DOWN and m PI_2_UP) and count m into the quadrant.
void recentre(reduction& red) {
  const extended middle = x87::mul(x87::add(red.lo, red.hi), 0.5L);
  const extended m = x87::round_to_integer(x87::div(middle, PI_2_DOWN));
  if (m == 0 || !(m > -most_quadrants && m < most_quadrants)) return;
  const extended shift_lo = m > 0 ? fmul_low_l(m, PI_2_DOWN) : fmul_low_l(m, PI_2_UP);
  const extended shift_hi = m > 0 ? fmul_high_l(m, PI_2_UP) : fmul_high_l(m, PI_2_DOWN);
  red.lo = fsub_low_l(red.lo, shift_hi);
  red.hi = fsub_high_l(red.hi, shift_lo);
  const extended step = residue(m, 4.0L);
  red.q = (red.q + (step == 1 ? 1 : step == 2 ? 2 : step == 3 ? 3 : 0)) % 4;
}

// The integer within 3 of `near` whose residue mod 8 is `bits` (all steps
// exact on integers below 2^64).
extended exact_quotient(extended near, int bits) {
  extended d = x87::sub(static_cast<extended>(bits), residue(near, 8.0L));
  if (d > 3) d = x87::sub(d, 8.0L);
  if (d < -4) d = x87::add(d, 8.0L);
  return x87::add(near, d);
}

// x >= 0 and finite; p is PI_2_UP or PI_2_DOWN.
reduction reduce(extended x, extended p) {
  reduction red{};
  int bits = 0;
  fprem1_l(x, p, red.r, bits);
  red.q = bits & 3;
  if (red.r == x) {  // n = 0: no error
    red.lo = red.hi = red.r;
    return red;
  }
  // n = (x - r) / P to within a relative 2^-61. Below 2^62 that is within
  // 2 of n, and n mod 8 is known from the quotient bits, which pins n down;
  // above, n is bracketed.
  const extended n = x87::div(x87::sub(x, red.r), p);
  extended n_lo = exact_quotient(x87::round_to_integer(n), bits);
  extended n_hi = n_lo;
  if (!(n < exact_quotient_limit)) {
    const extended slack = fadd_high_l(fmul_high_l(n, quotient_error), 1.0L);
    n_lo = fsub_low_l(n, slack);
    n_hi = fadd_high_l(n, slack);
  }
  const bool up = p == PI_2_UP;
  const extended c_lo = up ? fmul_low_l(n_lo, eps_up_lo) : fmul_low_l(n_hi, eps_down_lo);
  const extended c_hi = up ? fmul_high_l(n_hi, eps_up_hi) : fmul_high_l(n_lo, eps_down_hi);
  red.lo = fadd_low_l(red.r, c_lo);
  red.hi = fadd_high_l(red.r, c_hi);
  recentre(red);
  return red;
}

bool too_wide(const reduction& red) {
  return !(x87::sub(red.hi, red.lo) <= widest_bracket && red.lo > -bracket_limit &&
           red.hi < bracket_limit);
}

side other(side s) { return s == side::low ? side::high : side::low; }

// Bound of the table's quadrant value (sin or cos of q pi/2 + r) over the
// bracket. The sine table's values are sin, cos, -sin, -cos; the cosine
// table is the sine table one quadrant on.
extended quadrant_bound(const reduction& red, table t, side s) {
  if (too_wide(red)) return s == side::low ? -1.0L : 1.0L;
  const int q = (red.q + (t == table::cosine ? 1 : 0)) & 3;
  const bool negated = q >= 2;
  const side base_side = negated ? other(s) : s;
  extended b;
  if (q % 2 == 0) {  // sin: increasing on the bracket
    b = sin_bound(base_side == side::low ? red.lo : red.hi, base_side);
  } else if (base_side == side::low) {  // cos: the smaller end
    const extended at_lo = cos_bound(red.lo, side::low);
    const extended at_hi = cos_bound(red.hi, side::low);
    b = at_lo < at_hi ? at_lo : at_hi;
  } else if (red.lo <= 0 && red.hi >= 0) {  // cos: the peak at 0 inside
    b = 1.0L;
  } else {
    const extended at_lo = cos_bound(red.lo, side::high);
    const extended at_hi = cos_bound(red.hi, side::high);
    b = at_lo > at_hi ? at_lo : at_hi;
  }
  return negated ? -b : b;
}

// tan(n pi/2 + r) is tan r for even n and 1 / tan(-r) for odd n; both rise
// over a bracket that holds no pole.
extended tan_quadrant_bound(const reduction& red, side s) {
  const extended unbounded = s == side::low ? -infinity : infinity;
  if (too_wide(red)) return unbounded;
  const extended end = s == side::low ? red.lo : red.hi;
  if (red.q % 2 == 0) return tan_bound(end, s);
  if (red.lo <= 0 && red.hi >= 0) return unbounded;
  // 1/t falls as t rises, so the divisor is bounded the other way.
  const extended t = tan_bound(-end, other(s));
  if (t == 0 || std::signbit(t) != std::signbit(-end)) return unbounded;
  return s == side::low ? fdiv_low_l(1.0L, t) : fdiv_high_l(1.0L, t);
}

bool finite(extended x) { return !std::isnan(x) && !std::isinf(x); }

// The sine bound of x >= 0: first reduction by `first`; in the quadrants
// where it may err the wrong way, a second one by the other constant.
extended sine_bound(extended x, side s) {
  const extended first = s == side::high ? PI_2_DOWN : PI_2_UP;
  const extended second = s == side::high ? PI_2_UP : PI_2_DOWN;
  const reduction red = reduce(x, first);
  const bool keep = red.q == 0 || (red.q == 1 && !(red.r > 0)) || (red.q == 3 && !(red.r < 0));
  return quadrant_bound(keep ? red : reduce(x, second), table::sine, s);
}

extended cosine_bound(extended x, side s) {
  const extended y = x < 0 ? -x : x;
  const extended first = s == side::high ? PI_2_UP : PI_2_DOWN;
  const extended second = s == side::high ? PI_2_DOWN : PI_2_UP;
  const reduction red = reduce(y, first);
  const bool keep = (red.q == 0 && !(red.r < 0)) || red.q == 1 || (red.q == 2 && !(red.r > 0));
  return quadrant_bound(keep ? red : reduce(y, second), table::cosine, s);
}

// Is there an integer k with a <= (c + 4k) pi/2 <= b? Answers yes whenever
// the rounding leaves it open: the points c pi/2 mod 2 pi are the extremes
// (c = 0: cos 1, 2: cos -1, 1: sin 1, 3: sin -1).
bool may_hold_extreme(extended a, extended b, int c) {
  const extended a_lo = a >= 0 ? fdiv_low_l(a, PI_2_UP) : fdiv_low_l(a, PI_2_DOWN);
  const extended b_hi = b >= 0 ? fdiv_high_l(b, PI_2_DOWN) : fdiv_high_l(b, PI_2_UP);
  const extended k_min = ceil_l(fdiv_low_l(fsub_low_l(a_lo, c), 4.0L));
  const extended k_max = floor_l(fdiv_high_l(fsub_high_l(b_hi, c), 4.0L));
  return k_min <= k_max;
}

// Both bounds finite, below 2^63 in magnitude, and less than a period apart
// (rounded up); otherwise [-1, 1].
bool within_guard(extended a, extended b) {
  if (!(a > -two_pow_63 && b < two_pow_63)) return false;
  const extended w = fsub_high_l(b, a);
  return w < TWO_PI_DOWN;
}

extended remainder_by_two_pi(extended x) {
  extended r;
  int bits;
  fprem1_l(x, TWO_PI_DOWN, r, bits);
  return r;
}

double lowest(double u, double v) { return u < v ? u : v; }
double highest(double u, double v) { return u > v ? u : v; }

}  // namespace

// ---- Scalar bounds --------------------------------------------------------
extended fsin_high_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_low_l(-x);
  set_nearest();
  return sine_bound(x, side::high);
}
extended fsin_low_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_high_l(-x);
  set_nearest();
  return sine_bound(x, side::low);
}
extended fcos_high_l(extended x) {
  if (!finite(x)) return nan;
  set_nearest();
  return cosine_bound(x, side::high);
}
extended fcos_low_l(extended x) {
  if (!finite(x)) return nan;
  set_nearest();
  return cosine_bound(x, side::low);
}
extended ftan_low_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -ftan_high_l(-x);
  set_nearest();
  return tan_quadrant_bound(reduce(x, PI_2_UP), side::low);
}
extended ftan_high_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -ftan_low_l(-x);
  set_nearest();
  return tan_quadrant_bound(reduce(x, PI_2_DOWN), side::high);
}

double fsin_low(double x) { return to_low(fsin_low_l(x)); }
double fsin_high(double x) { return to_high(fsin_high_l(x)); }
double fcos_low(double x) { return to_low(fcos_low_l(x)); }
double fcos_high(double x) { return to_high(fcos_high_l(x)); }
double ftan_low(double x) { return to_low(ftan_low_l(x)); }
double ftan_high(double x) { return to_high(ftan_high_l(x)); }

// ---- Endpoint bounds given the position s in the period -------------------
extended fcos_high_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) {
    x = -x;
    s = -s;
  }
  set_nearest();
  return quadrant_bound(reduce(x, s > 0 ? PI_2_UP : PI_2_DOWN), table::cosine, side::high);
}
extended fcos_low_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) {
    x = -x;
    s = -s;
  }
  set_nearest();
  return quadrant_bound(reduce(x, s > 0 ? PI_2_DOWN : PI_2_UP), table::cosine, side::low);
}
extended fsin_low_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_high_aux(-x, -s);
  set_nearest();
  const bool central = s > neg_pi_2_up && s < PI_2_UP;
  return quadrant_bound(reduce(x, central ? PI_2_UP : PI_2_DOWN), table::sine, side::low);
}
extended fsin_high_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_low_aux(-x, -s);
  set_nearest();
  const bool central = s > neg_pi_2_up && s < PI_2_UP;
  return quadrant_bound(reduce(x, central ? PI_2_DOWN : PI_2_UP), table::sine, side::high);
}

// ---- Interval enclosures ---------------------------------------------------
// Over [a, b], shorter than a period, cos takes its extremes at the ends
// unless a peak (2k pi) or a trough ((2k+1) pi) lies inside.
void fcos_I(extended a, extended b, double& lo, double& hi) {
  lo = -1.0;
  hi = 1.0;
  if (!within_guard(a, b)) return;
  const extended ra = remainder_by_two_pi(a);
  const extended rb = remainder_by_two_pi(b);
  if (!may_hold_extreme(a, b, 2)) {
    lo = lowest(to_low(fcos_low_aux(a, ra)), to_low(fcos_low_aux(b, rb)));
  }
  if (!may_hold_extreme(a, b, 0)) {
    hi = highest(to_high(fcos_high_aux(a, ra)), to_high(fcos_high_aux(b, rb)));
  }
}

void fsin_I(extended a, extended b, double& lo, double& hi) {
  lo = -1.0;
  hi = 1.0;
  if (!within_guard(a, b)) return;
  extended ra = remainder_by_two_pi(a);
  extended rb = remainder_by_two_pi(b);
  if (ra < neg_pi_2_down) ra = x87::add(ra, TWO_PI_DOWN);
  if (rb < neg_pi_2_down) rb = x87::add(rb, TWO_PI_DOWN);
  if (!may_hold_extreme(a, b, 3)) {
    lo = lowest(to_low(fsin_low_aux(a, ra)), to_low(fsin_low_aux(b, rb)));
  }
  if (!may_hold_extreme(a, b, 1)) {
    hi = highest(to_high(fsin_high_aux(a, ra)), to_high(fsin_high_aux(b, rb)));
  }
}

// ---- Plain sine, cosine and tangent, in the mode in force ----------------
// The instructions take arguments below 2^63 in magnitude and leave larger
// ones untouched; those are first reduced (exactly) by the period as the
// nearest extended value holds it, which gives a value of the function's
// range rather than the argument itself.
namespace {
constexpr extended two_pi_nearest = 0xC90FDAA22168C235p-61L;
constexpr extended pi_nearest = 0xC90FDAA22168C235p-62L;

extended into_instruction_range(extended x, extended period) {
  if (x > -two_pow_63 && x < two_pow_63) return x;
  return fprem_l(x, period);
}
}  // namespace

extended fsin_l(extended x) {
  if (!finite(x)) return nan;
  return x87::sin(into_instruction_range(x, two_pi_nearest));
}
extended fcos_l(extended x) {
  if (!finite(x)) return nan;
  return x87::cos(into_instruction_range(x, two_pi_nearest));
}
extended ftan_l(extended x) {
  if (!finite(x)) return nan;
  return x87::tan(into_instruction_range(x, pi_nearest));
}
double fsin(double x) { return x87::to_double(fsin_l(x)); }
double fcos(double x) { return x87::to_double(fcos_l(x)); }
double ftan(double x) { return x87::to_double(ftan_l(x)); }

// ---- Quadrant values, in the mode in force --------------------------------
extended fsin_reduction(extended r, long q) {
  switch (q) {
    case 0: return fsin_l(r);
    case 1: return fcos_l(r);
    case 2: return -fsin_l(r);
    case 3: return -fcos_l(r);
    default: throw Failure("fsin_reduction");
  }
}
extended fcos_reduction(extended r, long q) {
  switch (q) {
    case 0: return fcos_l(r);
    case 1: return -fsin_l(r);
    case 2: return -fcos_l(r);
    case 3: return fsin_l(r);
    default: throw Failure("fcos_reduction");
  }
}

}  // namespace chcw
