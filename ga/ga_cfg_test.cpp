// general.cfg: the echo on standard error in the lookup order, the missing-key
// line, the conversions, the scaling check and the refusal of configurations
// the engine cannot run.
#include "ga/ga_cfg.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "objective/settings_file_support.hpp"
#include "platform/failure.hpp"

namespace {

using Ga::scaling_scheme;

const std::string ten_keys =
    "seed 7\n"
    "nbgens 100\n"
    "nbelems 50\n"
    "pcross 0.60\n"
    "pmut=0.1\n"
    "scaling 2\n"
    "elitist true\n"
    "sharing 0.5\n"
    "complex_sharing 0.0\n"
    "evolutive false\n";

const std::string ten_echoes =
    "pcross=0.60\npmut=0.1\nscaling=2\nelitist=true\nsharing=0.5\n"
    "complex_sharing=0.0\nevolutive=false\nnbgens=100\nnbelems=50\nseed=7\n";

// The failure text of read_config (empty when it returns) and what it wrote
// on standard error.
struct outcome {
  std::string failure;
  std::string err;
  Ga::ga_config cfg;
};

outcome read(const std::string& content, bool verbose = true) {
  const std::string file = settings_file(content);
  outcome o;
  testing::internal::CaptureStderr();
  try {
    o.cfg = Ga_cfg::read_config(file, verbose);
  } catch (const Exception& e) {
    o.failure = e.describe();
  }
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

// `content` with the line of `key` replaced by `line` (removed when empty).
std::string with_line(const std::string& key, const std::string& line) {
  std::string out;
  size_t pos = 0;
  while (pos < ten_keys.size()) {
    const size_t end = ten_keys.find('\n', pos);
    const std::string l = ten_keys.substr(pos, end - pos);
    if (l.rfind(key + " ", 0) == 0 || l.rfind(key + "=", 0) == 0) {
      if (!line.empty()) out += line + "\n";
    } else {
      out += l + "\n";
    }
    pos = end + 1;
  }
  return out;
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}

TEST(GaCfg, ReadsTheTenKeysEchoingEachInLookupOrder) {
  const outcome o = read(ten_keys);
  ASSERT_EQ(o.failure, "");
  EXPECT_EQ(o.err, ten_echoes);
  EXPECT_EQ(o.cfg.seed, 7);
  EXPECT_EQ(o.cfg.nbgens, 100);
  EXPECT_EQ(o.cfg.nbelems, 50);
  EXPECT_EQ(o.cfg.pcross, 0.6);
  EXPECT_EQ(o.cfg.pmut, 0.1);
  EXPECT_EQ(o.cfg.scaling, scaling_scheme::scaling_power_law);
  EXPECT_TRUE(o.cfg.elitist);
  EXPECT_EQ(o.cfg.sharing, 0.5);
  EXPECT_EQ(o.cfg.complex_sharing, 0.0);
  EXPECT_FALSE(o.cfg.evolutive);
}

TEST(GaCfg, QuietUnlessAKeyIsMissing) {
  EXPECT_EQ(read(ten_keys, false).err, "");
  const outcome o = read(with_line("pmut", ""), false);
  EXPECT_EQ(o.err, "Ga_cfg.read_config: pmut expected in cfg file\n");
  EXPECT_EQ(o.failure, "Not_found");
}

TEST(GaCfg, FailuresComeAfterTheEchoOfTheKeysReadSoFar) {
  struct Case {
    std::string content;
    std::string err;
    std::string failure;
  };
  const std::string nine = ten_echoes.substr(0, ten_echoes.find("seed="));
  const Case cases[] = {
      {with_line("seed", ""), nine + "Ga_cfg.read_config: seed expected in cfg file\n",
       "Not_found"},
      {with_line("scaling", "scaling 4"), "", "Failure(\"Ga_cfg.read_config: scaling cfg\")"},
      {with_line("scaling", "scaling -1"), "", "Failure(\"Ga_cfg.read_config: scaling cfg\")"},
      {with_line("nbgens", "nbgens 3.0"),
       ten_echoes.substr(0, ten_echoes.find("nbelems=")).replace(
           ten_echoes.find("nbgens=100"), 10, "nbgens=3.0"),
       "Failure(\"int_of_string\")"},
      {with_line("pcross", "pcross 0,6"), "pcross=0,6\n", "Failure(\"float_of_string\")"},
      // An absent key is reported before a bad scaling value.
      {replaced(with_line("seed", ""), "scaling 2", "scaling 9"), "", "Not_found"},
  };
  for (const Case& c : cases) {
    const outcome o = read(c.content);
    EXPECT_EQ(o.failure, c.failure) << c.content;
    if (!c.err.empty()) {
      EXPECT_EQ(o.err, c.err) << c.content;
    }
  }
  // scaling 4: every key echoed, its own value included.
  const outcome o = read(with_line("scaling", "scaling 4"));
  EXPECT_NE(o.err.find("scaling=4\n"), std::string::npos);
  EXPECT_NE(o.err.find("seed=7\n"), std::string::npos);
}

TEST(GaCfg, BooleansAreTrueOnlyForTheTextTrue) {
  EXPECT_FALSE(read(with_line("elitist", "elitist True")).cfg.elitist);
  EXPECT_TRUE(read(with_line("elitist", "elitist true")).cfg.elitist);
  for (const char* text : {"True", "1", "yes", "true\r"}) EXPECT_FALSE(Ga_cfg::bool_of_string(text));
}

TEST(GaCfg, LastLineOfAKeyWinsAndIsEchoedOnce) {
  const outcome o = read(ten_keys + "pmut 0.2\n");
  EXPECT_EQ(o.cfg.pmut, 0.2);
  EXPECT_EQ(o.err.find("pmut=0.1"), std::string::npos);
  EXPECT_EQ(o.err.find("pmut=0.2\n"), o.err.rfind("pmut="));
}

TEST(GaCfg, CarriageReturnLineEndsFailAtTheFirstKey) {
  std::string crlf;
  for (char c : ten_keys) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const outcome o = read(crlf);
  EXPECT_EQ(o.err, "pcross=0.60\r\n");
  EXPECT_EQ(o.failure, "Failure(\"float_of_string\")");
}

TEST(GaCfg, MissingFileIsASystemErrorWithNoEcho) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(Ga_cfg::read_config("/nonexistent/general.cfg"), Sys_error);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// When standard error refuses the echo, the echo's failure goes on unchanged
// (after the missing-key line, which is lost too); read quietly, nothing is
// written and the lost stream does not matter. Exit code 3: the expected
// Sys_error.
TEST(GaCfg, AnEchoThatStandardErrorRefusesEndsTheReadWithItsFailure) {
  const std::string file = settings_file(ten_keys);
  const auto read_with_full_stderr = [&](bool verbose) {
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0 || dup2(full, 2) < 0) std::_Exit(99);
    try {
      Ga_cfg::read_config(file, verbose);
    } catch (const Sys_error& e) {
      std::_Exit(e.describe() == "Sys_error(\"standard error: No space left on device\")" ? 3 : 4);
    } catch (...) {
      std::_Exit(5);
    }
    std::_Exit(0);
  };
  EXPECT_EXIT(read_with_full_stderr(true), testing::ExitedWithCode(3), "");
  EXPECT_EXIT(read_with_full_stderr(false), testing::ExitedWithCode(0), "");
}

// Configurations that would make the engine read or write outside its
// population are refused after the echo, naming the check.
TEST(GaCfg, RefusesConfigurationsTheEngineCannotRun) {
  struct Case {
    std::string line1, line2;
    std::string failure;  // empty: accepted
  };
  const Case cases[] = {
      {"pcross 0.7", "pmut 0.4", "pcross+pmut<=1"},
      {"pcross 0.7", "pmut 0.3", ""},
      {"pcross 1.0", "pmut 0.0", ""},
      {"pcross 0.8", "pmut 0.2", ""},  // exactly 1 as written, 1 + 5.6e-17 exactly
      {"pcross -0.1", "pmut 0.1", "pcross>=0"},
      {"pcross 0.5", "pmut -0.0001", "pmut>=0"},
      {"pcross nan", "pmut 0.1", "pcross>=0"},
      {"pcross 0.1", "pmut nan", "pmut>=0"},
      {"pcross inf", "pmut 0.0", "pcross+pmut<=1"},
      {"nbelems -1", "nbgens 10", "nbelems>=0"},
      {"nbelems 0", "nbgens 0", "nbelems>=1 or nbgens>=1"},
      {"nbelems 0", "nbgens -3", "nbelems>=1 or nbgens>=1"},
      {"nbelems 0", "nbgens 1", ""},  // fails later, in generation 1's scaling
      {"nbelems 1", "nbgens 0", ""},
  };
  for (const Case& c : cases) {
    const std::string k1 = c.line1.substr(0, c.line1.find(' '));
    const std::string k2 = c.line2.substr(0, c.line2.find(' '));
    std::string content = with_line(k1, c.line1);
    content += c.line2 + "\n";  // a later line wins
    const outcome o = read(content);
    const std::string expected = c.failure.empty() ? "" : "Failure(\"" + c.failure + "\")";
    EXPECT_EQ(o.failure, expected) << c.line1 << " / " << c.line2;
    EXPECT_NE(o.err.find("seed="), std::string::npos) << "refused after the echo";
  }
}

}  // namespace
