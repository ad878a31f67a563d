#pragma once
// The command-line option parser. Options are handled from left to right,
// each one acting at once; an option that takes a value consumes the next
// argument whatever it looks like. "-help" and "--help" are always known.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// What an option does: a plain action, or a setter of an integer, a double
// or a text value read from the next argument.
using option_action =
    std::variant<std::function<void()>, std::function<void(long)>,
                 std::function<void(double)>, std::function<void(const std::string&)>>;

struct option {
  std::string key;   // "-dim"
  option_action action;
  std::string help;  // shown after the key and a blank
};

// The usage header (ended here by a newline), one line "  key help" per
// option in table order, then the lines of "-help" and "--help".
std::string usage_text(const std::vector<option>& options, const std::string& header);

// Parses args[1..]; args[0] names the program in messages. An argument that
// does not begin with "-" goes to `anonymous`. A help request ends the run
// with Early_exit(0, usage); an unknown option, a missing value or a value
// that does not convert ends it with Early_exit(2, message and usage).
void parse_options(const std::vector<std::string>& args, const std::vector<option>& options,
                   const std::function<void(const std::string&)>& anonymous,
                   const std::string& header);

}  // namespace platform
