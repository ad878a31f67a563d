/*
 * Tests parse_options through a Recorder whose table holds one option of each action kind. Its
 * callbacks log what they receive, so each case compares the logged sequence. "prog" is put before
 * every argument list and names the program in error messages.
 */
#include "platform/options.hpp"

#include <gtest/gtest.h>

#include "platform/failure.hpp"

namespace {

// A small table exercising each kind of option; the parse records what the
// actions saw, in order.
struct Recorder {
  std::vector<std::string> seen;
  std::vector<platform::option> table() {
    return {
        {"-flag", std::function<void()>([this] { seen.push_back("flag"); }), ": set flag"},
        {"-n", std::function<void(long)>([this](long v) { seen.push_back("n=" + std::to_string(v)); }),
         "n : set n"},
        {"-x", std::function<void(double)>([this](double v) { seen.push_back("x=" + std::to_string(v)); }),
         "x : set x"},
        {"-s", std::function<void(const std::string&)>([this](const std::string& v) { seen.push_back("s=" + v); }),
         "s : set s"},
    };
  }
  void parse(std::vector<std::string> args) {
    // Lets the case lists hold only the arguments after the program name, which parse_options
    // skips.
    args.insert(args.begin(), "prog");
    platform::parse_options(args, table(), [this](const std::string& a) { seen.push_back("anon " + a); },
                            "Header line\n second line");
  }
};

// The help lines have two blanks after the key because usage_text adds one before help_text, which
// itself begins with a blank.
const char* const usage =
    "Header line\n second line\n"
    "  -flag : set flag\n"
    "  -n n : set n\n"
    "  -x x : set x\n"
    "  -s s : set s\n"
    "  -help  Display this list of options\n"
    "  --help  Display this list of options\n";

}  // namespace

TEST(ParseOptions, ActsLeftToRightAndValuesTakeTheNextArgument) {
  struct Case { std::vector<std::string> args; std::vector<std::string> seen; };
  // A value after -s is consumed even when it looks like an option; x=-30.000000 is
  // std::to_string's six-decimal form of the double.
  const Case cases[] = {
      {{}, {}},
      {{"-n", "3", "-n", "0x10"}, {"n=3", "n=16"}},
      {{"-x", "-30", "-flag"}, {"x=-30.000000", "flag"}},
      {{"-s", "-flag", "extra", "-s", ""}, {"s=-flag", "anon extra", "s="}},
      {{"", "-n", "-4"}, {"anon ", "n=-4"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.parse(c.args);
    EXPECT_EQ(r.seen, c.seen);
  }
}

TEST(ParseOptions, ErrorsAndHelpEndTheRunWithUsage) {
  struct Case { std::vector<std::string> args; int status; std::string first_line; std::vector<std::string> seen; };
  // In the second case "--help" ends the parse after "-n 1" has acted and before "-bogus" is
  // looked at; "-5" and "-" start with a dash, so they are looked up as options.
  const Case cases[] = {
      {{"-help"}, 0, "", {}},
      {{"-n", "1", "--help", "-bogus"}, 0, "", {"n=1"}},
      {{"-5"}, 2, "prog: unknown option '-5'.", {}},
      {{"-n", "2", "-"}, 2, "prog: unknown option '-'.", {"n=2"}},
      {{"-x"}, 2, "prog: option '-x' needs an argument.", {}},
      {{"-n", "3.5"}, 2, "prog: wrong argument '3.5'; option '-n' expects an integer.", {}},
      {{"-x", "abc"}, 2, "prog: wrong argument 'abc'; option '-x' expects a float.", {}},
  };
  for (const Case& c : cases) {
    Recorder r;
    try {
      r.parse(c.args);
      ADD_FAILURE() << "no exit for " << c.args[0];
    } catch (const Early_exit& end) {
      EXPECT_EQ(end.status(), c.status);
      // A help request's text is the usage alone; an error puts its message line before the usage.
      const std::string expected = c.first_line.empty() ? usage : c.first_line + "\n" + usage;
      EXPECT_EQ(end.text(), expected);
    }
    EXPECT_EQ(r.seen, c.seen);
  }
}
