#pragma once
// Splitting a settings line into its fields.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The non-empty pieces of `line` between runs of separator characters, in
// order: with the default separators (blank, tab, equal sign) "  dim = 3"
// gives "dim" and "3". Separators at either end make no empty field.
std::vector<std::string> split_fields(std::string_view line,
                                      std::string_view separators = " \t=");

}  // namespace platform
