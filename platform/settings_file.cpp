#include "platform/settings_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/failure.hpp"
#include "platform/fields.hpp"

namespace platform {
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

key_values read_key_values(const std::string& file) {
  std::unique_ptr<std::FILE, file_closer> in(std::fopen(file.c_str(), "rb"));
  if (!in) system_error(file);
  key_values result;
  while (std::optional<std::string> line = next_line(in.get(), file)) {
    std::vector<std::string> fields = split_fields(*line);
    if (fields.size() >= 2) result[fields[0]] = fields[1];
  }
  return result;
}

}  // namespace platform
