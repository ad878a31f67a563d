#pragma once
// A point of the search space: one coordinate per variable (x1 .. xn in the
// formula language), and a square matrix as rows of doubles.
#include <vector>

using point = std::vector<double>;
using matrix = std::vector<std::vector<double>>;
