#include "platform/random.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/failure.hpp"

namespace Random {
namespace {

struct State {
  std::uint64_t s[4];
};

std::uint64_t splitmix64(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15u;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

State seeded(long seed) {
  // Through int64_t so that a negative seed is sign-extended alike on both
  // word sizes.
  std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
  State st;
  for (auto& w : st.s) w = splitmix64(x);
  return st;
}

State state = seeded(0);

std::uint64_t next_word() {
  std::uint64_t* s = state.s;
  const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 45);
  return result;
}

}  // namespace

void init(long seed) { state = seeded(seed); }

void reset() { init(0); }

double float_(double bound) {
  // 53 random bits scaled by 2^-53: exact, so a product rather than ldexp.
  const double unit = static_cast<double>(next_word() >> 11) * 0x1p-53;
  const double r = unit * bound;
  // A subnormal bound can round the product up to the bound itself.
  return (bound > 0.0 && r >= bound) ? std::nextafter(bound, 0.0) : r;
}

long int_(long bound) {
  if (bound <= 0) throw Invalid_argument("Random.int");
  const std::uint64_t b = static_cast<std::uint64_t>(bound);
  // Accept only words below the largest multiple of b, so that every
  // remainder is equally likely.
  const std::uint64_t last_accepted = UINT64_MAX - (UINT64_MAX % b + 1) % b;
  std::uint64_t w;
  do {
    w = next_word();
  } while (w > last_accepted);
  return static_cast<long>(w % b);
}

}  // namespace Random
