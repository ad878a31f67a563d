// quilmar and vespra in one process: every name of each program lives in its
// own namespace, so their libraries link together (a symbol defined by both
// would stop this test at its link) and neither start-up writes the other's
// settings.
#include <gtest/gtest.h>

#include "objective/settings_file_support.hpp"
#include "objective/startup_test_support.hpp"
#include "quilmar/func_quilmar.hpp"
#include "quilmar/start.hpp"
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
