#pragma once
// The process's one pseudo-random generator: xoshiro256** seeded through
// splitmix64. Every draw is made from 64-bit words with fixed recipes, so a
// seed gives the same sequence on i386 and on x86-64. A fresh process is in
// the state that `init(0)` sets, so unseeded draws are reproducible.

namespace Random {

// Restarts the sequence from `seed`.
void init(long seed);

// Back to the state of a fresh process (the unseeded sequence).
void reset();

// A double in [0, bound) for bound > 0, from the top 53 bits of one word.
// Another bound gives the same recipe's product (0 for bound 0).
double float_(double bound);

// An integer in [0, bound), uniform by rejection over 64-bit words.
// Fails with Invalid_argument("Random.int") when bound <= 0.
long int_(long bound);

}  // namespace Random
