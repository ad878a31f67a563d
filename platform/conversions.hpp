#pragma once
// Text to number conversions shared by the settings files and the command
// line. Both accept the whole text or nothing: a conversion that fails returns
// no value, and the caller decides whether that is silent or an error.
#include <optional>
#include <string_view>

namespace platform {

// An optional "-" (never "+"), then decimal digits or a prefix 0x, 0o or 0b
// (either case) and digits of that base. "_" may follow any digit and is
// ignored. A value outside the range of `long` is no value.
std::optional<long> int_of_string(std::string_view text);

// Every "_" is dropped; what remains must be consumed entirely by the C
// library's strtod: one decimal or hexadecimal floating-point text,
// infinities and nan included, after any leading white space.
std::optional<double> float_of_string(std::string_view text);

}  // namespace platform
