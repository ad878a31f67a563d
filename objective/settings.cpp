/*
 * Holds the run's settings map and the lookups that copy its values into caller-owned cells.
 * find_val is the single way in: it throws Not_found for an absent key and, when echo_lookups is
 * set, writes "key = value" through platform::write_report before returning the text. The typed
 * finders call a helper that turns Not_found into an empty optional, then keep the cell unless a
 * value is present and, for numbers, converts as a whole.
 */
#include "objective/settings.hpp"

#include <cstdio>
#include <optional>

#include "platform/conversions.hpp"
#include "platform/failure.hpp"
#include "platform/output.hpp"
#include "platform/settings_file.hpp"

namespace Func {

settings_map cfg_map;
bool echo_lookups = false;

settings_map map(const std::string& file) { return platform::read_key_values(file); }

std::string find_val(const std::string& key) {
  const auto found = cfg_map.find(key);
  if (found == cfg_map.end()) throw Not_found();
  if (echo_lookups) {
    const std::string echo = key + " = " + found->second + "\n";
    // The echo comes before any conversion, so a value that a typed finder then refuses is still
    // reported.
    platform::write_report([&] { std::fwrite(echo.data(), 1, echo.size(), stdout); });
  }
  return found->second;
}

namespace {

// The value of `key` if it is present; absent keys are silent.
std::optional<std::string> present(const std::string& key) {
  try {
    return find_val(key);
  } catch (const Not_found&) {
    return std::nullopt;
  }
}

}  // namespace

void find_string(std::string& cell, const std::string& key) {
  if (auto v = present(key)) cell = *v;
}

void find_float(double& cell, const std::string& key) {
  if (auto v = present(key))
    if (auto d = platform::float_of_string(*v)) cell = *d;
}

void find_int(long& cell, const std::string& key) {
  if (auto v = present(key))
    if (auto n = platform::int_of_string(*v)) cell = *n;
}

void find_bool(bool& cell, const std::string& key) {
  if (auto v = present(key)) cell = bool_of_string(*v);
}

bool bool_of_string(const std::string& text) { return text == "true"; }

void anon_fun(const std::string&) {}

void set_disp(bool& disp) { disp = true; }

}  // namespace Func
