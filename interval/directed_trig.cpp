// Lower and upper bounds of sin, cos and tan of one number, and enclosures
// of sin and cos over an interval.
//
// A bound reduces its argument by pi/2 with one of the stored constants
// PI_2_UP or PI_2_DOWN. Such a constant P differs from pi/2 by eps (about
// +2.5e-20 or -8.3e-20), so the reduction r = x - n P is exact for P but
// off by n eps for pi/2, and n eps grows with x: a bound that trusted r
// alone would land on the wrong side near the extremes and, for large
// arguments, by whole units. Each reduction therefore carries the bracket
// [r + n eps_lo, r + n eps_hi] that provably holds the exact reduced
// argument, and the quadrant's function is bounded over that bracket, with
// a few extended units of margin for the sine, cosine and tangent
// instructions (exact zero arguments excepted). A single bound takes the
// instruction at the bracket's end where the function is extreme; an
// interval's endpoint needs both bounds and takes it once, at the middle,
// the half-width of the bracket going on either side (slopes are at most 1).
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

// PI_2_UP - pi/2 and PI_2_DOWN - pi/2, each between two adjacent extended
// values.
constexpr extended eps_up_lo = 0x7.6733ae8fe47c65d8p-68L;
constexpr extended eps_up_hi = 0x7.6733ae8fe47c65ep-68L;
constexpr extended eps_down_lo = -0x1.898cc51701b839a4p-64L;
constexpr extended eps_down_hi = -0x1.898cc51701b839a2p-64L;

// Beyond this bracket width the bound is the trivial one; below it, and
// once centred on the quadrant, the bracket stays inside (-pi/2, pi/2).
constexpr extended widest_bracket = 0.25L;
constexpr extended bracket_limit = 1.2L;
// A bracket whose middle lies within this of 0 is nearer to 0 than to
// +-pi/2 and needs no recentring.
constexpr extended centred = 0.75L;
// Recentring by more quadrants than this means the bracket is unusable.
constexpr extended most_quadrants = 0x1p20L;
// Relative error bound of the quotient estimate (x - r) / P.
constexpr extended quotient_error = 0x1p-61L;
constexpr extended exact_quotient_limit = 0x1p62L;

enum class table { sine, cosine };

using detail::down;
using detail::restore_nearest;
using detail::set_direction;
using detail::up;

// An enclosure [low, high] of one value.
struct bounds {
  extended low, high;
};

bounds negated(bounds b) { return {-b.high, -b.low}; }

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
  if (middle > -centred && middle < centred) return;
  const extended m = x87::round_to_integer(x87::div(middle, PI_2_DOWN));
  if (m == 0 || !(m > -most_quadrants && m < most_quadrants)) return;
  const extended shift_lo = m > 0 ? fmul_low_l(m, PI_2_DOWN) : fmul_low_l(m, PI_2_UP);
  const extended shift_hi = m > 0 ? fmul_high_l(m, PI_2_UP) : fmul_high_l(m, PI_2_DOWN);
  red.lo = fsub_low_l(red.lo, shift_hi);
  red.hi = fsub_high_l(red.hi, shift_lo);
  red.q = static_cast<int>((red.q + x87::to_int64(m)) & 3);  // m mod 4, also for m < 0
}

// The integer within 3 of the estimate n (below 2^62) whose residue mod 8
// is `bits`. Runs in round-to-nearest, where the integer conversions are
// exact.
extended exact_quotient(extended n, int bits) {
  const std::int64_t near = x87::to_int64(n);
  std::int64_t d = (bits - near) & 7;
  if (d > 3) d -= 8;
  return x87::from_int64(near + d);
}

// A reduction in the three parts that need different roundings, so that an
// interval's two endpoints can share the switches between them.
struct reduction_steps {
  reduction red{};
  extended n_lo = 0, n_hi = 0;  // the integer n of x = n P + r, bracketed
  bool up_constant = false;
  bool done = false;            // n = 0: r is exact, no bracket to widen
};

// x >= 0 and finite; p is PI_2_UP or PI_2_DOWN; round-to-nearest in force,
// and in force again on return.
reduction_steps reduce_start(extended x, extended p) {
  reduction_steps s;
  reduction& red = s.red;
  int bits = 0;
  fprem1_l(x, p, red.r, bits);
  red.q = bits & 3;
  if (red.r == x) {  // n = 0: no error
    red.lo = red.hi = red.r;
    s.done = true;
    return s;
  }
  // n = (x - r) / P to within a relative 2^-61. Below 2^62 that is within
  // 2 of n, and n mod 8 is known from the quotient bits, which pins n down;
  // above, n is bracketed.
  const extended n = x87::div(x87::sub(x, red.r), p);
  if (n < exact_quotient_limit) {
    s.n_lo = s.n_hi = exact_quotient(n, bits);
  } else {
    set_direction(up);
    const extended slack = x87::add(x87::mul(n, quotient_error), 1.0L);
    s.n_hi = x87::add(n, slack);
    set_direction(down);
    s.n_lo = x87::sub(n, slack);
    restore_nearest();
  }
  s.up_constant = p == PI_2_UP;
  return s;
}

// x - n pi/2 = r + n (P - pi/2), and P - pi/2 lies in [eps_lo, eps_hi]: the
// lower end of the bracket with rounding down in force, the upper end with
// rounding up.
void bracket_low(reduction_steps& s) {
  if (s.done) return;
  s.red.lo = x87::add(s.red.r, s.up_constant ? x87::mul(s.n_lo, eps_up_lo) : x87::mul(s.n_hi, eps_down_lo));
}
void bracket_high(reduction_steps& s) {
  if (s.done) return;
  s.red.hi = x87::add(s.red.r, s.up_constant ? x87::mul(s.n_hi, eps_up_hi) : x87::mul(s.n_lo, eps_down_hi));
}
// Round-to-nearest in force.
void reduce_finish(reduction_steps& s) {
  if (!s.done) recentre(s.red);
}

// x >= 0 and finite; p is PI_2_UP or PI_2_DOWN; round-to-nearest in force.
reduction reduce(extended x, extended p) {
  reduction_steps s = reduce_start(x, p);
  if (s.done) return s.red;
  set_direction(down);
  bracket_low(s);
  set_direction(up);
  bracket_high(s);
  restore_nearest();
  reduce_finish(s);
  return s.red;
}

bool too_wide(const reduction& red) {
  return !(x87::sub(red.hi, red.lo) <= widest_bracket && red.lo > -bracket_limit &&
           red.hi < bracket_limit);
}

// ---- Sine and cosine over a bracket, from one instruction -------------------
extended clamped(extended v) { return v < -1 ? -1.0L : v > 1 ? 1.0L : v; }

// sin or cos at the exact reduced argument v, |v| < 1.2, known to lie in
// [lo, hi]. Both functions have slopes of at most 1, so f(v) is within h of
// f(m) for a point m with h = max(hi - m, m - lo) rounded up; the
// instruction's own error is covered by widening its result. In three
// parts, by rounding: the instruction at m to nearest, then the upper bound
// rounding up, then the lower bound rounding down.
struct function_steps {
  bounds result{};
  bool done = false;  // result holds the bounds already
  extended lo = 0, hi = 0, m = 0, h = 0;
  detail::widened f{};
};

function_steps function_start(extended lo, extended hi, bool sine) {
  function_steps s;
  if (lo == 0 && hi == 0) {
    s.result = sine ? bounds{lo, hi} : bounds{1.0L, 1.0L};
    s.done = true;
    return s;
  }
  s.lo = lo;
  s.hi = hi;
  s.m = lo == hi ? lo : x87::mul(x87::add(lo, hi), 0.5L);
  s.f = detail::widen_both(sine ? x87::sin(s.m) : x87::cos(s.m));
  if (lo == hi) {
    s.result = {clamped(s.f.low), clamped(s.f.high)};
    s.done = true;
  }
  return s;
}
// Rounding up in force.
void function_high(function_steps& s) {
  if (s.done) return;
  const extended above = x87::sub(s.hi, s.m), below = x87::sub(s.m, s.lo);
  s.h = above > below ? above : below;
  s.result.high = clamped(x87::add(s.f.high, s.h));
}
// Rounding down in force, after function_high.
void function_low(function_steps& s) {
  if (s.done) return;
  s.result.low = clamped(x87::sub(s.f.low, s.h));
}

bounds function_over(extended lo, extended hi, bool sine) {
  function_steps s = function_start(lo, hi, sine);
  if (s.done) return s.result;
  set_direction(up);
  function_high(s);
  set_direction(down);
  function_low(s);
  restore_nearest();
  return s.result;
}

// The table's quadrant value (sin or cos of q pi/2 + r) at the exact
// reduced argument. The sine table's values are sin, cos, -sin, -cos; the
// cosine table is the sine table one quadrant on.
bounds quadrant_value(const reduction& red, table t) {
  if (too_wide(red)) return {-1.0L, 1.0L};
  const int q = (red.q + (t == table::cosine ? 1 : 0)) & 3;
  const bounds b = function_over(red.lo, red.hi, q % 2 == 0);
  return q >= 2 ? negated(b) : b;
}

// sin or cos at v, |v| < 1.2, bounded on one side.
extended function_at(extended v, bool sine, bool upward) {
  if (v == 0) return sine ? v : 1.0L;
  return clamped(detail::widen(sine ? x87::sin(v) : x87::cos(v), upward ? up : down));
}

// One bound of the table's quadrant value, from the end of the bracket
// where the function is extreme on that side: sin rises over the bracket,
// cos falls away from 0 on both sides of it.
extended quadrant_bound(const reduction& red, table t, bool upward) {
  if (too_wide(red)) return upward ? 1.0L : -1.0L;
  const int q = (red.q + (t == table::cosine ? 1 : 0)) & 3;
  const bool negate = q >= 2;
  const bool base_up = upward != negate;
  extended b;
  if (q % 2 == 0) {
    b = function_at(base_up ? red.hi : red.lo, true, base_up);
  } else if (base_up && red.lo <= 0 && red.hi >= 0) {
    b = 1.0L;  // the peak at 0 inside
  } else {
    const bool lo_farther = std::fabs(red.lo) > std::fabs(red.hi);
    const extended far = lo_farther ? red.lo : red.hi;
    const extended near = lo_farther ? red.hi : red.lo;
    b = function_at(base_up ? near : far, false, base_up);
  }
  return negate ? -b : b;
}

// sin or cos of a finite x (the cosine is even, the sine odd); round-to-
// nearest in force.
bounds value_at(extended x, table t) {
  if (x < 0) {
    const bounds b = value_at(-x, t);
    return t == table::sine ? negated(b) : b;
  }
  return quadrant_value(reduce(x, PI_2_UP), t);
}

extended nudge(extended v, bool upward) { return detail::widen(v, upward ? up : down); }

// tan v for v in (-pi/2, pi/2)
extended tan_bound(extended v, bool upward) {
  if (v == 0) return v;
  return nudge(x87::tan(v), upward);
}

// tan(n pi/2 + r) is tan r for even n and 1 / tan(-r) for odd n; both rise
// over a bracket that holds no pole.
extended tan_quadrant_bound(const reduction& red, bool upward) {
  const extended unbounded = upward ? infinity : -infinity;
  if (too_wide(red)) return unbounded;
  const extended end = upward ? red.hi : red.lo;
  if (red.q % 2 == 0) return tan_bound(end, upward);
  if (red.lo <= 0 && red.hi >= 0) return unbounded;
  // 1/t falls as t rises, so the divisor is bounded the other way.
  const extended t = tan_bound(-end, !upward);
  if (t == 0 || std::signbit(t) != std::signbit(-end)) return unbounded;
  return upward ? fdiv_high_l(1.0L, t) : fdiv_low_l(1.0L, t);
}

bool finite(extended x) { return !std::isnan(x) && !std::isinf(x); }

// ---- Where the extremes lie in an interval --------------------------------
// The integers k with k pi/2 possibly in [a, b]: [first, last] from the
// quotients by pi/2 rounded outward.
struct quadrant_span {
  std::int64_t first, last;
  // Is there a k = c (mod 4) in the span? The points c pi/2 mod 2 pi are
  // the extremes: c = 0: cos 1, 2: cos -1, 1: sin 1, 3: sin -1.
  bool holds(int c) const {
    if (last - first >= 3) return true;
    for (std::int64_t k = first; k <= last; ++k) {
      if ((k & 3) == c) return true;
    }
    return false;
  }
};

// x / (pi/2) rounded down, with the rounding down in force: the constant
// on the side that makes the quotient smaller.
extended quotient_below(extended x) { return x87::div(x, x >= 0 ? PI_2_UP : PI_2_DOWN); }

// [a, b] with both bounds finite, below 2^63 in magnitude, and less than a
// period apart (the width rounded up): the span of its quadrant points.
// Otherwise false, for the enclosure [-1, 1].
bool span_within_period(extended a, extended b, quadrant_span& span) {
  // Both bounds are checked, for the intervals given out of order: a bound
  // beyond 2^63 would make a quotient that no 64-bit integer holds.
  if (!(a > -two_pow_63 && a < two_pow_63 && b > -two_pow_63 && b < two_pow_63)) return false;
  set_direction(down);
  const extended a_lo = quotient_below(a);
  const extended minus_b_lo = quotient_below(-b);  // -(b / (pi/2)) from below
  set_direction(up);
  const extended width = x87::sub(b, a);
  span.first = x87::to_int64(a_lo);            // ceiling
  span.last = -x87::to_int64(minus_b_lo);      // floor of b / (pi/2) from above
  restore_nearest();
  return width < TWO_PI_DOWN;
}

// lo and hi from the extended bounds: the lowest of the lower bounds
// rounded down, the highest of the upper bounds rounded up, each only where
// asked.
void store(bounds a, bounds b, bool low_wanted, bool high_wanted, double& lo, double& hi) {
  if (low_wanted) {
    set_direction(down);
    lo = x87::to_double(a.low < b.low ? a.low : b.low);
  }
  if (high_wanted) {
    set_direction(up);
    hi = x87::to_double(a.high > b.high ? a.high : b.high);
  }
  restore_nearest();
}

// Over [a, b], shorter than a period, sin and cos take their extremes at
// the ends unless a peak or a trough lies inside.
void enclose_by_steps(extended a, extended b, table t, double& lo, double& hi) {
  quadrant_span span{};
  if (!span_within_period(a, b, span)) return;
  const bool peak = span.holds(t == table::cosine ? 0 : 1);
  const bool trough = span.holds(t == table::cosine ? 2 : 3);
  if (peak && trough) return;
  const bounds at_a = value_at(a, t);
  const bounds at_b = b == a ? at_a : value_at(b, t);
  store(at_a, at_b, !trough, !peak, lo, hi);
}

// ---- The same enclosure with the switches of both endpoints shared ---------
// Each operation below runs on the same operands and under the same
// rounding as in enclose_by_steps, so the bounds are the same bits; only the
// order changes, grouping the operations by rounding: seven writes of the
// control word instead of eighteen.

// Endpoints within this magnitude have exact quotients (n < 2^62) and stay
// within the range of the span's integer conversions.
constexpr extended grouped_limit = 0x1p60L;

// One endpoint: value_at split at its switches.
struct endpoint_steps {
  reduction_steps reduction;
  bool negate = false;  // the quadrant's sign, and the sine's odd symmetry
  function_steps value;
};

// Round-to-nearest: the reduction by pi/2 up to its bracket.
endpoint_steps endpoint_start(extended x, table t) {
  endpoint_steps e;
  const bool negative = x < 0;
  e.negate = negative && t == table::sine;
  e.reduction = reduce_start(negative ? -x : x, PI_2_UP);
  return e;
}

// Round-to-nearest, after both ends of the bracket: the instruction's value.
void endpoint_value(endpoint_steps& e, table t) {
  reduce_finish(e.reduction);
  const reduction& red = e.reduction.red;
  if (too_wide(red)) {
    e.value.result = {-1.0L, 1.0L};
    e.value.done = true;
    return;
  }
  const int q = (red.q + (t == table::cosine ? 1 : 0)) & 3;
  e.value = function_start(red.lo, red.hi, q % 2 == 0);
  if (q >= 2) e.negate = !e.negate;
}

// The endpoint's bounds, once both function steps have run.
bounds endpoint_bounds(const endpoint_steps& e) {
  return e.negate ? negated(e.value.result) : e.value.result;
}

// `nearest` is the control word with round-to-nearest, in force on entry.
void enclose_grouped(extended a, extended b, table t, std::uint16_t nearest, double& lo, double& hi) {
  using detail::switch_known;
  const bool same = b == a;
  endpoint_steps at_a = endpoint_start(a, t);
  endpoint_steps at_b = same ? at_a : endpoint_start(b, t);
  switch_known(nearest, down);
  const extended a_lo = quotient_below(a);
  const extended minus_b_lo = quotient_below(-b);
  bracket_low(at_a.reduction);
  if (!same) bracket_low(at_b.reduction);
  switch_known(nearest, up);
  const extended width = x87::sub(b, a);
  const quadrant_span span{x87::to_int64(a_lo), -x87::to_int64(minus_b_lo)};
  bracket_high(at_a.reduction);
  if (!same) bracket_high(at_b.reduction);
  switch_known(nearest, 0);
  if (!(width < TWO_PI_DOWN)) return;
  const bool peak = span.holds(t == table::cosine ? 0 : 1);
  const bool trough = span.holds(t == table::cosine ? 2 : 3);
  if (peak && trough) return;
  endpoint_value(at_a, t);
  if (!same) endpoint_value(at_b, t);
  switch_known(nearest, up);
  function_high(at_a.value);
  if (!same) function_high(at_b.value);
  switch_known(nearest, down);
  function_low(at_a.value);
  if (!same) function_low(at_b.value);
  const bounds ba = endpoint_bounds(at_a);
  const bounds bb = same ? ba : endpoint_bounds(at_b);
  if (!trough) lo = x87::to_double(ba.low < bb.low ? ba.low : bb.low);
  if (!peak) {
    switch_known(nearest, up);
    hi = x87::to_double(ba.high > bb.high ? ba.high : bb.high);
  }
  switch_known(nearest, 0);
}

// Round-to-nearest in force; `nearest` is its control word.
void enclose(extended a, extended b, table t, std::uint16_t nearest, double& lo, double& hi) {
  lo = -1.0;
  hi = 1.0;
  const bool grouped = a >= -grouped_limit && a <= grouped_limit && b >= -grouped_limit &&
                       b <= grouped_limit;
  if (grouped) {
    enclose_grouped(a, b, t, nearest, lo, hi);
  } else {
    enclose_by_steps(a, b, t, lo, hi);
  }
}

}  // namespace

// ---- Scalar bounds --------------------------------------------------------
// Every bracket holds the exact reduced argument, so one reduction serves
// either bound; PI_2_UP lies nearer to pi/2 than PI_2_DOWN (eps 2.5e-20
// against -8.3e-20), which makes its bracket the narrower one.
extended fsin_high_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_low_l(-x);
  set_nearest();
  return quadrant_bound(reduce(x, PI_2_UP), table::sine, true);
}
extended fsin_low_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_high_l(-x);
  set_nearest();
  return quadrant_bound(reduce(x, PI_2_UP), table::sine, false);
}
extended fcos_high_l(extended x) {
  if (!finite(x)) return nan;
  set_nearest();
  return quadrant_bound(reduce(x < 0 ? -x : x, PI_2_UP), table::cosine, true);
}
extended fcos_low_l(extended x) {
  if (!finite(x)) return nan;
  set_nearest();
  return quadrant_bound(reduce(x < 0 ? -x : x, PI_2_UP), table::cosine, false);
}
extended ftan_low_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -ftan_high_l(-x);
  set_nearest();
  return tan_quadrant_bound(reduce(x, PI_2_UP), false);
}
extended ftan_high_l(extended x) {
  if (!finite(x)) return nan;
  if (x < 0) return -ftan_low_l(-x);
  set_nearest();
  return tan_quadrant_bound(reduce(x, PI_2_UP), true);
}

double fsin_low(double x) { return to_low(fsin_low_l(x)); }
double fsin_high(double x) { return to_high(fsin_high_l(x)); }
double fcos_low(double x) { return to_low(fcos_low_l(x)); }
double fcos_high(double x) { return to_high(fcos_high_l(x)); }
double ftan_low(double x) { return to_low(ftan_low_l(x)); }
double ftan_high(double x) { return to_high(ftan_high_l(x)); }

// ---- Endpoint bounds given the position s in the period -------------------
// The bracket of the reduction holds the exact reduced argument whichever
// constant reduced it; s picks the constant as the classic scheme does.
extended fcos_high_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) {
    x = -x;
    s = -s;
  }
  set_nearest();
  return quadrant_bound(reduce(x, s > 0 ? PI_2_UP : PI_2_DOWN), table::cosine, true);
}
extended fcos_low_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) {
    x = -x;
    s = -s;
  }
  set_nearest();
  return quadrant_bound(reduce(x, s > 0 ? PI_2_DOWN : PI_2_UP), table::cosine, false);
}
extended fsin_low_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_high_aux(-x, -s);
  set_nearest();
  const bool central = s > neg_pi_2_up && s < PI_2_UP;
  return quadrant_bound(reduce(x, central ? PI_2_UP : PI_2_DOWN), table::sine, false);
}
extended fsin_high_aux(extended x, extended s) {
  if (!finite(x)) return nan;
  if (x < 0) return -fsin_low_aux(-x, -s);
  set_nearest();
  const bool central = s > neg_pi_2_up && s < PI_2_UP;
  return quadrant_bound(reduce(x, central ? PI_2_DOWN : PI_2_UP), table::sine, true);
}

// ---- Interval enclosures ---------------------------------------------------
// One reduction and one instruction per endpoint give both of its bounds.
void fcos_I(extended a, extended b, double& lo, double& hi) {
  enclose(a, b, table::cosine, detail::nearest_in_force(), lo, hi);
}
void fsin_I(extended a, extended b, double& lo, double& hi) {
  enclose(a, b, table::sine, detail::nearest_in_force(), lo, hi);
}
void fcos_I_by_steps(extended a, extended b, double& lo, double& hi) {
  set_nearest();
  lo = -1.0;
  hi = 1.0;
  enclose_by_steps(a, b, table::cosine, lo, hi);
}
void fsin_I_by_steps(extended a, extended b, double& lo, double& hi) {
  set_nearest();
  lo = -1.0;
  hi = 1.0;
  enclose_by_steps(a, b, table::sine, lo, hi);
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
