#pragma once
// The box forms of the test functions: each returns an interval enclosing the
// values of its point form over the box, apart from the rounding of the
// coefficients (i/pi, 2 pi, sqrt(i), n, e), which are plain doubles.
#include "interval/interval.hpp"

namespace Func {

Interval::interval griewank_X(const Interval::box& x);
Interval::interval ackley_X(const Interval::box& x);
Interval::interval rastrigin_X(const Interval::box& x);
Interval::interval schwefel_X(const Interval::box& x);
Interval::interval micha_X(const Interval::box& x);
// Reads the first two intervals; a box with fewer fails with
// Invalid_argument("index out of bounds").
Interval::interval helice_X(const Interval::box& x);

}  // namespace Func
