#pragma once
// The objective on boxes: the type of an interval extension, as the box forms
// of the test functions, their rotations and the formula's range give it.
#include <functional>

#include "interval/interval.hpp"
#include "objective/func.hpp"

namespace Func {

using box_function = std::function<Interval::interval(const Interval::box&)>;

}  // namespace Func
