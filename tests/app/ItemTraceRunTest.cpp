// The built game traces the first location's loot: a chest of its collection dropped, taken and
// added, a resource and the item pickup; the same seed gives the same trace.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

TEST(ItemTraceRunTest, TheFirstLocationsLootIsTracedAndRepeatsWithItsSeed) {
  const std::string arguments = "--quest rocky_plateau --seed 7 --frames 36000 --trace-items";
  const HeadlessRun first = RunHeadless(arguments);
  const HeadlessRun second = RunHeadless(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(first.out, second.out);
  for (const char* line : {"item drop: rocky_plateau_drops ", "item pickup: treasure_",
                           "item added: treasure_", "item pickup: Stone 5\n", "item pickup: ki_crystal 1\n",
                           "item added: ki_crystal 1\n", "quest rocky_plateau: completed\n"}) {
    EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
  }
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
}

}  // namespace
