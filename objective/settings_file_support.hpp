#pragma once
// Shared by the settings tests: a settings file written for one case.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// The files written by this process, removed when it ends.
struct written_settings_files {
  std::vector<std::filesystem::path> paths;
  ~written_settings_files() {
    std::error_code ignored;
    for (const auto& path : paths) std::filesystem::remove(path, ignored);
  }
};

// Writes `content` to a new file in the temporary directory, named after the
// test process and a counter, and returns its path.
inline std::string settings_file(const std::string& content) {
  static written_settings_files written;
  const auto path = std::filesystem::temp_directory_path() /
                    ("settings_" + std::to_string(::getpid()) + "_" +
                     std::to_string(written.paths.size()));
  std::ofstream(path, std::ios::binary) << content;
  written.paths.push_back(path);
  return path.string();
}
