/*
 * Checks the settings reader against small files written by settings_file, its failure text on
 * paths that cannot be read, and the typed lookups against a cfg_map assigned directly. Each
 * lookup test assigns the whole cfg_map, so none relies on what another left there.
 */
#include "objective/settings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "objective/settings_file_support.hpp"
#include "platform/failure.hpp"

TEST(SettingsMap, ReadsKeyValueLines) {
  using M = Func::settings_map;
  struct Case { std::string content; M expected; };
  // The splitting rules traced: "expr = sum(1, n, xi^2)" splits at the blanks, so only the field
  // "sum(1," is kept; "# dim 3" is no comment but the key "#"; a carriage return stays in the
  // value.
  const Case cases[] = {
      {"", {}},
      {"dim 3\n", {{"dim", "3"}}},
      {"dim=3", {{"dim", "3"}}},  // last line without newline
      {"  dim = 3 anything\n", {{"dim", "3"}}},
      {"dim 3\ndim 4\n", {{"dim", "4"}}},
      {"disp\n\n \t=\n", {}},
      {"expr = sum(1, n, xi^2)\n", {{"expr", "sum(1,"}}},
      {"dim 3\r\nexpr x1\r\n", {{"dim", "3\r"}, {"expr", "x1\r"}}},
      {"# dim 3\nDim 5\n", {{"#", "dim"}, {"Dim", "5"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Func::map(settings_file(c.content)), c.expected) << c.content;
}

TEST(SettingsMap, UnreadableFileIsASystemError) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  struct Case { std::string file; std::string text; };
  // The expected text is the given path, ": " and the system's reason, so the directory case
  // builds it from the same temporary directory path.
  const Case cases[] = {
      {"no_such_dir_for_settings/func.cfg", "no_such_dir_for_settings/func.cfg: No such file or directory"},
      {dir, dir + ": Is a directory"},
  };
  for (const Case& c : cases) {
    try {
      Func::map(c.file);
      ADD_FAILURE() << c.file;
    } catch (const Sys_error& e) {
      EXPECT_EQ(e.text(), c.text);
    }
  }
}

TEST(SettingsLookup, PresentWellFormedValuesOverrideDefaults) {
  Func::cfg_map = {{"dim", "3"}, {"bad", "3.5"}, {"plus", "+3"}, {"hex", "0x10"},
                   {"precx", "1e-3"}, {"under", "1_0"}, {"word", "three"}, {"cr", "3\r"},
                   {"t", "true"}, {"T", "True"}, {"one", "1"}, {"expr", "sum(1,n,xi^2)"}};
  struct IntCase { const char* key; long expected; };
  // Each cell starts at 7, so an expected 7 marks a refused value: "3.5", "+3", "three" and "3\r"
  // do not convert as a whole, while "0x10" gives 16.
  for (const IntCase c : {IntCase{"dim", 3}, {"bad", 7}, {"plus", 7}, {"hex", 16}, {"word", 7},
                          {"cr", 7}, {"absent", 7}}) {
    long cell = 7;
    Func::find_int(cell, c.key);
    EXPECT_EQ(cell, c.expected) << c.key;
  }
  struct FloatCase { const char* key; double expected; };
  // "1_0" gives 10 because float_of_string drops the underscore; "dim" shows integer text read as
  // a double.
  for (const FloatCase c : {FloatCase{"precx", 0.001}, {"under", 10.0}, {"dim", 3.0},
                            {"word", 0.5}, {"absent", 0.5}}) {
    double cell = 0.5;
    Func::find_float(cell, c.key);
    EXPECT_EQ(cell, c.expected) << c.key;
  }
  // A present boolean key always decides: only "true" is true.
  struct BoolCase { const char* key; bool start, expected; };
  for (const BoolCase c : {BoolCase{"t", false, true}, {"T", true, false}, {"one", true, false},
                           {"absent", true, true}}) {
    bool cell = c.start;
    Func::find_bool(cell, c.key);
    EXPECT_EQ(cell, c.expected) << c.key;
  }
  std::string text = "default";
  Func::find_string(text, "expr");
  EXPECT_EQ(text, "sum(1,n,xi^2)");
  Func::find_string(text, "absent");
  EXPECT_EQ(text, "sum(1,n,xi^2)");
  EXPECT_THROW(Func::find_val("absent"), Not_found);
}

TEST(SettingsLookup, EchoWritesEveryFoundKeyEvenWhenItDoesNotConvert) {
  Func::cfg_map = {{"dim", "abc"}, {"disp", "true"}};
  Func::echo_lookups = true;
  testing::internal::CaptureStdout();
  long dim = 2;
  bool disp = false;
  Func::find_int(dim, "dim");
  // "step" is absent and writes nothing; "dim" is echoed although "abc" fails to convert, so dim
  // stays 2.
  Func::find_int(dim, "step");
  Func::find_bool(disp, "disp");
  Func::echo_lookups = false;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "dim = abc\ndisp = true\n");
  EXPECT_EQ(dim, 2);
  EXPECT_TRUE(disp);
}
