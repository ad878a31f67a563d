#pragma once
// The catalogue of test functions on points, in the fitness form to be
// maximised. Each reads the published settings (`pi`, `dim`, `lowbound`,
// `highbound`) at every call; n below is `dim`, m the point's own size.
#include "objective/point.hpp"

namespace Func {

double griewank_x(const point& x);   // 1/(1+f)
double ackley_x(const point& x);     // 1/(1+f)
double rastrigin_x(const point& x);  // 1/(1+f)
double schwefel_x(const point& x);   // sum shifted by n * max(|highbound|, |lowbound|)
double micha_x(const point& x);      // sum shifted by n
// 1/(1+f) of the first two coordinates; a point with fewer fails with
// Invalid_argument("index out of bounds").
double helice_x(const point& x);

}  // namespace Func
