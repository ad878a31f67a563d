/*
 * Parses command-line arguments against a table of options, from left to right. parse_options
 * looks up each dash argument by exact key. apply then runs a plain action, or converts the next
 * argument for a setter, and tells where parsing resumes. Errors and help requests leave through
 * an Early_exit that carries usage_text. Actions run as soon as their option is met, so those
 * before an error have already acted.
 */
#include "platform/options.hpp"

#include <optional>

#include "platform/conversions.hpp"
#include "platform/failure.hpp"

namespace platform {

namespace {

const char* const help_text = " Display this list of options";

// Linear search by exact key; with duplicate keys the first in the table wins.
const option* find_option(const std::vector<option>& options, const std::string& key) {
  for (const option& o : options)
    if (o.key == key) return &o;
  return nullptr;
}

// The index of the first argument not consumed, or an error message.
struct step {
  std::size_t next;
  std::string error;
};

std::string wrong_value(const std::string& key, const std::string& value, const char* expected) {
  return "wrong argument '" + value + "'; option '" + key + "' expects " + expected + ".";
}

// Applies `o`; `next` is the index of the argument after the option.
step apply(const option& o, const std::vector<std::string>& args, std::size_t next) {
  // A plain action consumes no argument, so parsing resumes at `next` itself.
  if (auto plain = std::get_if<std::function<void()>>(&o.action)) {
    (*plain)();
    return {next, ""};
  }
  // Checked before the setter kinds are told apart, so every valued option gives this message when
  // the arguments run out.
  if (next >= args.size()) return {next, "option '" + o.key + "' needs an argument."};
  const std::string& value = args[next];
  if (auto set_int = std::get_if<std::function<void(long)>>(&o.action)) {
    const std::optional<long> v = int_of_string(value);
    if (!v) return {next, wrong_value(o.key, value, "an integer")};
    (*set_int)(*v);
  } else if (auto set_float = std::get_if<std::function<void(double)>>(&o.action)) {
    const std::optional<double> v = float_of_string(value);
    if (!v) return {next, wrong_value(o.key, value, "a float")};
    (*set_float)(*v);
  } else {
    // The remaining alternative is the text setter, which takes the value unconverted, even an
    // empty one.
    std::get<std::function<void(const std::string&)>>(o.action)(value);
  }
  return {next + 1, ""};
}

}  // namespace

std::string usage_text(const std::vector<option>& options, const std::string& header) {
  std::string text = header + "\n";
  for (const option& o : options) text += "  " + o.key + " " + o.help + "\n";
  text += std::string("  -help ") + help_text + "\n";
  text += std::string("  --help ") + help_text + "\n";
  return text;
}

void parse_options(const std::vector<std::string>& args, const std::vector<option>& options,
                   const std::function<void(const std::string&)>& anonymous,
                   const std::string& header) {
  const std::string program = args.empty() ? "program" : args[0];
  auto usage_error = [&](const std::string& message) {
    return Early_exit(2, program + ": " + message + "\n" + usage_text(options, header));
  };
  std::size_t i = 1;
  while (i < args.size()) {
    const std::string& arg = args[i++];
    // An empty argument has no leading dash, so it goes to `anonymous` like any other plain text.
    if (arg.empty() || arg[0] != '-') {
      anonymous(arg);
      continue;
    }
    const option* o = find_option(options, arg);
    if (o == nullptr) {
      // The table is searched first, so a table entry keyed "-help" would take the place of the
      // built-in help.
      if (arg == "-help" || arg == "--help") throw Early_exit(0, usage_text(options, header));
      throw usage_error("unknown option '" + arg + "'.");
    }
    const step done = apply(*o, args, i);
    if (!done.error.empty()) throw usage_error(done.error);
    i = done.next;
  }
}

}  // namespace platform
