#pragma once
// Shared by the settings tests: a settings file written for one case.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// Writes `content` to a new file in the temporary directory, named after the
// test process and a counter, and returns its path.
inline std::string settings_file(const std::string& content) {
  static int counter = 0;
  const auto path = std::filesystem::temp_directory_path() /
                    ("settings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}
