#pragma once
// The key/value settings files (func.cfg, general.cfg): one "key value" pair
// per line, fields separated by runs of blanks, tabs and equal signs.
#include <map>
#include <string>

namespace platform {

// Key to value text, in byte order of the keys.
using key_values = std::map<std::string, std::string>;

// Reads the whole file. A line ends at a newline, which is not part of it;
// lines with fewer than two fields are skipped; fields after the second are
// ignored; a later line replaces the value of an earlier one with the same
// key; nothing else is stripped (a carriage return stays in the value). A
// file that cannot be opened or read fails with
// Sys_error("<file>: <system reason>").
key_values read_key_values(const std::string& file);

}  // namespace platform
