/*
 * Alternately finds the next non-separator and the next separator and copies the stretch between
 * them; an empty line, or one of separators only, gives no fields.
 */
#include "platform/fields.hpp"

namespace platform {

std::vector<std::string> split_fields(std::string_view line, std::string_view separators) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(separators, pos);
    if (start == std::string_view::npos) break;
    std::size_t stop = line.find_first_of(separators, start);
    if (stop == std::string_view::npos) stop = line.size();
    fields.emplace_back(line.substr(start, stop - start));
    pos = stop;
  }
  return fields;
}

}  // namespace platform
