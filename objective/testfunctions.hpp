#pragma once
// The catalogue of test functions on points, in the fitness form to be
// maximised. Each reads the published settings (`pi`, `dim`, `lowbound`,
// `highbound`) at every call; n below is `dim`, m the point's own size.
#include "platform/point.hpp"

namespace Func {

double griewank_x(const point& x);   // 1/(1+f)
double ackley_x(const point& x);     // 1/(1+f)
double rastrigin_x(const point& x);  // 1/(1+f)
double schwefel_x(const point& x);   // sum shifted by n * max(|highbound|, |lowbound|)
// The fitness form of Schwefel used by the genetic and local-search programs:
// 1/(1 + r) with r = 418.9829 n - sum x_i sin(sqrt|x_i|); n is `dim`, not m.
// Unguarded: r = -1 gives an infinity, r < -1 a negative value (only outside
// [-500, 500]^n, where r > 0 and the value lies in (0, 1)).
double schwefel_fitness_x(const point& x);
double micha_x(const point& x);      // sum shifted by n
// 1/(1+f) of the first two coordinates; a point with fewer fails with
// Invalid_argument("index out of bounds").
double helice_x(const point& x);

}  // namespace Func
