#pragma once
// What the machine can give a process, in bytes, from the sources Linux
// offers: the physical memory, the memory available now without swapping
// (MemAvailable in /proc/meminfo) and the address-space limit (RLIMIT_AS).
// Each figure is empty where the system does not tell.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct memory_figures {
  std::optional<std::uint64_t> physical;
  std::optional<std::uint64_t> available;
  std::optional<std::uint64_t> address_space_limit;
};

// The figures of this machine and process, read now.
memory_figures read_memory_figures();

// The smallest known figure: the most a process may count on. The largest
// value when none is known.
std::uint64_t memory_room(const memory_figures& figures);

// MemAvailable in bytes from the text of /proc/meminfo ("MemAvailable:" at
// the start of a line, blanks, decimal kibibytes, " kB"); empty when the
// line is missing, malformed, or its value overflows 64 bits.
std::optional<std::uint64_t> mem_available(std::string_view meminfo);

}  // namespace platform
