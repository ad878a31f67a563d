#pragma once
// The generation loop of Ga_optimize::Make (declared in ga_optimize.hpp).
#include "ga/ga_optimize.hpp"
