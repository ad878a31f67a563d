#pragma once
// Shared by the formula tests: the outcome of a step as one comparable text,
// either its result or the failure it raised ("Parse_error",
// Failure("string2var"), ...).
#include <string>

#include "platform/failure.hpp"

template <class Step>
std::string outcome_of(Step step) {
  try {
    return step();
  } catch (const Exception& e) {
    return e.describe();
  }
}
