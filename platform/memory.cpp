/*
 * Gathers three memory figures from sysconf, /proc/meminfo and getrlimit, each empty when its
 * source fails, and reduces them to the smallest known one. mem_available parses text rather than
 * the file, so it can be exercised apart from available_memory's read. Each product in bytes is
 * checked against the 64-bit maximum before it is formed.
 */
#include "platform/memory.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace platform {

namespace {

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

std::optional<std::uint64_t> physical_memory() {
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  const auto p = static_cast<std::uint64_t>(pages), s = static_cast<std::uint64_t>(page_size);
  // Saturates rather than wrapping: when pages times page size would pass 64 bits, the figure
  // becomes the largest value.
  return p > most / s ? most : p * s;
}

std::optional<std::uint64_t> available_memory() {
  std::ifstream in("/proc/meminfo");
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return mem_available(text.str());
}

// rlim_t is 32 bits wide on i386 without large-file support; RLIM_INFINITY
// is compared in its own type.
std::optional<std::uint64_t> address_space_limit() {
  rlimit limit{};
  // An unlimited address space gives no figure, so it never shrinks the room in memory_room.
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace

memory_figures read_memory_figures() {
  return {physical_memory(), available_memory(), address_space_limit()};
}

std::uint64_t memory_room(const memory_figures& figures) {
  std::uint64_t room = most;
  for (const auto& figure : {figures.physical, figures.available, figures.address_space_limit})
    if (figure) room = std::min(room, *figure);
  return room;
}

std::optional<std::uint64_t> mem_available(std::string_view meminfo) {
  constexpr std::string_view key = "MemAvailable:", unit = " kB";
  // start jumps past each newline; a last line without one ends at the end of the text.
  for (std::size_t start = 0; start < meminfo.size();) {
    std::size_t end = meminfo.find('\n', start);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    const std::size_t digits = line.find_first_not_of(' ');
    // digits of 0 means no blank follows the colon, so "MemAvailable:12 kB" is refused; npos means
    // nothing but blanks follows.
    if (digits == std::string_view::npos || digits == 0) return std::nullopt;
    line.remove_prefix(digits);
    std::uint64_t kib = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
    if (error != std::errc() || std::string_view(rest, line.data() + line.size() - rest) != unit)
      return std::nullopt;
    // most / 1024 is 18014398509481983, so that many kibibytes still fit in bytes while one more
    // is refused.
    if (kib > most / 1024) return std::nullopt;
    return kib * 1024;
  }
  return std::nullopt;
}

}  // namespace platform
