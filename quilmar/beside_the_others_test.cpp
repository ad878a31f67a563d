// The four programs in one process: every name of each program lives in its
// own namespace, so their libraries link together (a symbol defined by two
// of them would stop this test at its link) and no start-up writes another's
// settings. quilmar, the last program to build, holds the test.
#include <gtest/gtest.h>

#include "objective/settings_file_support.hpp"
#include "objective/startup_test_support.hpp"
#include "kormel/func_kormel.hpp"
#include "quilmar/func_quilmar.hpp"
#include "quilmar/start.hpp"
#include "talvix/func_talvix.hpp"
#include "vespra/func_vespra.hpp"
#include "vespra/start.hpp"

namespace {

TEST(BesideVespra, EachStartUpKeepsItsOwnSettings) {
  ASSERT_EQ(startup_testing::run(Vespra::start_up, "vespra", settings_file("step 7\n"), {}).ends,
            "");
  ASSERT_EQ(startup_testing::run(Quilmar::start_up, "quilmar", settings_file("disp false\n"),
                                 {"-step", "9", "-seed", "4"})
                .ends,
            "");
  EXPECT_EQ(Vespra::stepgen, 7);
  EXPECT_EQ(Quilmar::stepgen, 9);
  EXPECT_EQ(Vespra::published_settings().stepgen, 7);
  EXPECT_EQ(Quilmar::published_settings().stepgen, 9);
  EXPECT_EQ(Quilmar::seed, 4);
}

// kormel and quilmar both have a seed; talvix's precision on x is kormel's
// precx key under another name.
TEST(BesideEveryProgram, EachStartUpKeepsItsOwnSettings) {
  ASSERT_EQ(startup_testing::run(Kormel::start_kormel, "kormel", settings_file(""),
                                 {"-seed", "3", "-precx", "0.25"})
                .ends,
            "");
  ASSERT_EQ(startup_testing::run(Talvix::start_talvix, "talvix", settings_file(""),
                                 {"-precx", "0.5"})
                .ends,
            "");
  ASSERT_EQ(startup_testing::run(Quilmar::start_up, "quilmar", settings_file("disp false\n"),
                                 {"-seed", "4"})
                .ends,
            "");
  EXPECT_EQ(Kormel::seed, 3);
  EXPECT_EQ(Kormel::precision, 0.25);
  EXPECT_EQ(Talvix::precisionx, 0.5);
  EXPECT_EQ(Quilmar::seed, 4);
}

TEST(BesideVespra, EachWrapsIntoTheBoxItIsGiven) {
  Vespra::L::settings.lowbound = -1.0;
  Vespra::L::settings.highbound = 1.0;
  Vespra::L::settings.bound_width = 2.0;
  point x = {1.5, -1.25};
  EXPECT_EQ(Vespra::L::wrap_into_box(x), (point{-0.5, 0.75}));
  Quilmar::wrap_into_box(x, {0.0, 10.0, 10.0});
  EXPECT_EQ(x, (point{1.5, 8.75}));
}

}  // namespace
