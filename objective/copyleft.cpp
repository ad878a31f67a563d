/*
 * Builds the start-up banner from a program word, writes it through the platform report writer,
 * then sleeps for the given pause so the text can be read. The usage header is a fixed string that
 * the option tables share.
 */
#include "objective/copyleft.hpp"

#include <cstdio>
#include <thread>

#include "platform/output.hpp"

namespace Copyleft {

const std::string usage_header =
    "Global optimisation program: usage [options]\n"
    " (c) 2012 the global optimisers authors";

namespace {

struct names {
  const char* upper;
  const char* lower;
};

names names_of(program_word word) {
  switch (word) {
    case program_word::kormel: return {"KORMEL", "kormel"};
    case program_word::vespra: return {"VESPRA", "vespra"};
    case program_word::talvix: break;
  }
  // talvix, and any value outside the three enumerators, falls through to the talvix names.
  return {"TALVIX", "talvix"};
}

}  // namespace

std::string banner(program_word word) {
  const names n = names_of(word);
  return std::string(n.upper) + " demonstration software\n(c) 2011 the " + n.lower + " authors\n";
}

void init(program_word word, std::chrono::seconds pause) {
  const std::string text = banner(word);
  platform::write_report([&] { std::fwrite(text.data(), 1, text.size(), stdout); });
  std::this_thread::sleep_for(pause);
}

}  // namespace Copyleft
