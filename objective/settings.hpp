#pragma once
// The settings file (func.cfg, and the same format elsewhere): one "key value"
// pair per line, fields separated by runs of blanks, tabs and equal signs,
// later lines overriding earlier ones; and the silent lookups that let a
// present, well-formed value override a setting's default.
#include <map>
#include <string>

namespace Func {

// Key to value text, ordered byte by byte, a proper prefix first.
using settings_map = std::map<std::string, std::string>;

// Reads the whole file. Lines with fewer than two fields are skipped; fields
// after the second are ignored; nothing else is stripped (a carriage return
// stays in the value). A file that cannot be opened or read fails with
// Sys_error("<file>: <system reason>").
settings_map map(const std::string& file);

// The map of the run, read once by the start-up before the lookups.
extern settings_map cfg_map;
// When set, every key found is echoed as "key = value" on standard output
// (the programs whose start-up reports its settings file).
extern bool echo_lookups;

// The value of `key` in `cfg_map`; Not_found when it is absent.
std::string find_val(const std::string& key);

// Each stores the converted value of `key` in the cell. An absent key or a
// value that does not convert as a whole leaves the cell as it was; a boolean
// key that is present always sets its cell (see bool_of_string).
void find_string(std::string& cell, const std::string& key);
void find_float(double& cell, const std::string& key);
void find_int(long& cell, const std::string& key);
void find_bool(bool& cell, const std::string& key);

// True exactly for the text "true".
bool bool_of_string(const std::string& text);

// The command line's anonymous arguments are ignored.
void anon_fun(const std::string& argument);

// The action of "-disp": the display cell becomes true.
void set_disp(bool& disp);

}  // namespace Func
