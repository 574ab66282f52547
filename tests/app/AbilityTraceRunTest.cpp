// The built game with the board's first quest replaced by the player's own copy, which hands
// over the potion and the fire talisman, and a program that holds the talisman up, fires it and
// drinks when hurt: the trace shows the summon, the drink and the drink's length, and the same
// seed gives the same trace.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

struct TracedRun {
  int exitCode = -1;
  std::string out, log;
};

TracedRun RunWithBoardCopy() {
  TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data / "Runeweave" / "Quests");
  EXPECT_TRUE(NewSaveHoldingQuestStone(data));
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
      << "func OnLocStart()\n"
         "  CollectItem(\"potion\", 1, Got)\n"
         "  CollectItem(\"fire_talisman\", 1, Got)\n"
         "func Got()\n"
         "  SetStatus(\"got\")\n";
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << "equip fire_talisman\n"
                            "activate fire_talisman\n"
                            "?hp < maxhp\n"
                            "  activate potion\n";
  const fs::path out = dir.path / "out.txt", log = dir.path / "log.txt";
  TracedRun r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --data-dir " + Quote(data) +
                     " --quest rocky_plateau --seed 3 --frames 36000 --program " + Quote(program) +
                     " --trace-abilities >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

TEST(AbilityTraceRunTest, TheTalismansSummonAndTheHealingDrinkAreTracedAndRepeatWithTheirSeed) {
  const TracedRun first = RunWithBoardCopy();
  const TracedRun second = RunWithBoardCopy();
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(first.out, second.out);
  for (const char* line : {"ability fire_talisman none\n", "summon cinderwisp\n", "potion Healing\n",
                           "ability potion HealingPotionActivationState\n", "ability done 30\n"}) {
    EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
  }
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
}

}  // namespace
