// The rounding switch, the four operations in three directions, the
// conversions and the remainders.
#include "interval/chcw.hpp"

#include <cstdint>

#include "interval/directed.hpp"

namespace chcw {

using detail::down;
using detail::under;
using detail::up;

void set_nearest() { detail::nearest_in_force(); }
void set_low() { detail::set_direction(down); }
void set_high() { detail::set_direction(up); }

// Both doubles load exactly; the operation and the store to double round
// the same way, so the result is the exact one rounded once to double.
#define CHCW_OPERATION(name, op)                                                  \
  double name(double x, double y) { return x87::to_double(x87::op(x, y)); }       \
  double name##_low(double x, double y) {                                         \
    return under(down, [&] { return x87::to_double(x87::op(x, y)); });           \
  }                                                                               \
  double name##_high(double x, double y) {                                        \
    return under(up, [&] { return x87::to_double(x87::op(x, y)); });             \
  }                                                                               \
  extended name##_l(extended x, extended y) { return x87::op(x, y); }             \
  extended name##_low_l(extended x, extended y) {                                 \
    return under(down, [&] { return x87::op(x, y); });                           \
  }                                                                               \
  extended name##_high_l(extended x, extended y) {                                \
    return under(up, [&] { return x87::op(x, y); });                             \
  }

CHCW_OPERATION(fadd, add)
CHCW_OPERATION(fsub, sub)
CHCW_OPERATION(fmul, mul)
CHCW_OPERATION(fdiv, div)
#undef CHCW_OPERATION

// A long has at most 63 significant bits, so it loads exactly as a 64-bit
// integer; only the store to double rounds.
double ffloat(long i) { return x87::to_double(x87::from_int64(i)); }
double ffloat_low(long i) {
  return under(down, [&] { return x87::to_double(x87::from_int64(i)); });
}
double ffloat_high(long i) {
  return under(up, [&] { return x87::to_double(x87::from_int64(i)); });
}

double to_low(extended x) {
  return under(down, [&] { return x87::to_double(x); });
}
double to_high(extended x) {
  return under(up, [&] { return x87::to_double(x); });
}

namespace {

// Each partial-remainder step lowers the exponent difference by up to 63,
// and extended exponents span fewer than 33000, so 1024 steps always
// complete; the cap only guards against a unit that never clears C2.
constexpr int max_remainder_steps = 1024;

}  // namespace

extended fprem_l(extended x, extended y) {
  for (int step = 0; step < max_remainder_steps; ++step) {
    if ((x87::partial_remainder(x, y) & x87::flag_c2) == 0) break;
  }
  return x;
}

// The remainder of two doubles is a double, so the store is exact.
double fprem(double x, double y) { return x87::to_double(fprem_l(x, y)); }

void fprem1_l(extended x, extended y, extended& rem, int& quotient_bits) {
  std::uint16_t status = 0;
  for (int step = 0; step < max_remainder_steps; ++step) {
    status = x87::partial_remainder_nearest(x, y);
    if ((status & x87::flag_c2) == 0) break;
  }
  rem = x;
  quotient_bits = ((status & x87::flag_c1) ? 1 : 0) + ((status & x87::flag_c3) ? 2 : 0) +
                  ((status & x87::flag_c0) ? 4 : 0);
}

}  // namespace chcw
