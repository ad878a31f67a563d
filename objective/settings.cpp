#include "objective/settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/conversions.hpp"
#include "platform/failure.hpp"
#include "platform/fields.hpp"

namespace Func {

settings_map cfg_map;
bool echo_lookups = false;

int compare(const std::string& a, const std::string& b) { return a.compare(b); }

namespace {

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void system_error(const std::string& file) {
  throw Sys_error(file + ": " + std::strerror(errno));
}

// The next line without its newline; none at the end of the file. The last
// line counts even without a final newline.
std::optional<std::string> next_line(std::FILE* in, const std::string& file) {
  std::string line;
  int c;
  while ((c = std::fgetc(in)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF) {
    if (std::ferror(in)) system_error(file);
    if (line.empty()) return std::nullopt;
  }
  return line;
}

}  // namespace

settings_map map(const std::string& file) {
  std::unique_ptr<std::FILE, file_closer> in(std::fopen(file.c_str(), "rb"));
  if (!in) system_error(file);
  settings_map result;
  while (std::optional<std::string> line = next_line(in.get(), file)) {
    std::vector<std::string> fields = platform::split_fields(*line);
    if (fields.size() >= 2) result[fields[0]] = fields[1];
  }
  return result;
}

std::string find_val(const std::string& key) {
  const auto found = cfg_map.find(key);
  if (found == cfg_map.end()) throw Not_found();
  if (echo_lookups) {
    const std::string echo = key + " = " + found->second + "\n";
    std::fwrite(echo.data(), 1, echo.size(), stdout);
    std::fflush(stdout);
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
