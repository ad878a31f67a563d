#include "platform/memory.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

TEST(Memory, MemAvailableFromTheTextOfMeminfo) {
  struct Case {
    std::string text;
    std::optional<std::uint64_t> expected;
  };
  const std::string before = "MemTotal:       24000000 kB\nMemFree:        19000000 kB\n";
  const Case cases[] = {
      {before + "MemAvailable:   21284376 kB\nBuffers:          123 kB\n", 21284376ULL * 1024},
      {"MemAvailable: 0 kB", 0},
      {"MemAvailable:\t5 kB\n", std::nullopt},  // the kernel pads with blanks only
      {before, std::nullopt},
      {"", std::nullopt},
      {"MemAvailable:   kB\n", std::nullopt},
      {"MemAvailable:   -5 kB\n", std::nullopt},
      {"MemAvailable:   12x kB\n", std::nullopt},
      {"MemAvailable:   12 MB\n", std::nullopt},
      {"MemAvailable:   12\n", std::nullopt},
      {"MemAvailable:12 kB\n", std::nullopt},
      {" MemAvailable:   12 kB\n", std::nullopt},
      {"MemAvailableX:   12 kB\nMemAvailable:   7 kB\n", 7 * 1024},
      // kibibytes whose bytes overflow 64 bits, and a number beyond 64 bits
      {"MemAvailable:   18014398509481984 kB\n", std::nullopt},
      {"MemAvailable:   18014398509481983 kB\n", 18014398509481983ULL * 1024},
      {"MemAvailable:   99999999999999999999 kB\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::mem_available(c.text), c.expected) << c.text;
}

TEST(Memory, TheRoomIsTheSmallestKnownFigure) {
  struct Case {
    platform::memory_figures figures;
    std::uint64_t room;
  };
  const Case cases[] = {
      {{}, most},
      {{8000, std::nullopt, std::nullopt}, 8000},
      {{8000, 3000, std::nullopt}, 3000},
      {{8000, 3000, 2000}, 2000},
      {{std::nullopt, std::nullopt, 2000}, 2000},
      {{1000, 3000, 2000}, 1000},
      {{0, 3000, 2000}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::memory_room(c.figures), c.room);
}

// Linux tells the physical and the available memory. (They need not agree:
// a 32-bit process under qemu-i386 sees under 4 GB of physical memory beside
// the host's MemAvailable.)
TEST(Memory, ThisMachineTellsItsMemory) {
  const platform::memory_figures here = platform::read_memory_figures();
  ASSERT_TRUE(here.physical && here.available);
  EXPECT_GT(*here.physical, 0u);
  EXPECT_GT(*here.available, 0u);
}

}  // namespace
