#pragma once
// The banner every program prints first, and the usage header shared by the
// option tables of all programs.
#include <chrono>
#include <string>

namespace Copyleft {

// The word in capitals on the first banner line.
enum class program_word { talvix, kormel, vespra };

// Two lines: "<WORD> demonstration software" and the credit line.
std::string banner(program_word word);

// Prints the banner on standard output, flushes it, then pauses so that it
// can be read; the pause is one second in the programs.
void init(program_word word, std::chrono::seconds pause = std::chrono::seconds(1));

// The two header lines of the usage text (without the final newline).
extern const std::string usage_header;

}  // namespace Copyleft
