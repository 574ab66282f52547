// The built game on the plateau, whose first foes come at once, with the board's first quest
// replaced by the player's own copy, which hands over the cult mask and the skeleton arm, and a
// program that holds both and fires each when it may: the serpent's visit lasts 69 tics and 16 a
// spit, the steal 45, and the same seed gives the same trace.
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

TracedRun RunOnThePlateau() {
  TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data / "Runeweave" / "Quests");
  EXPECT_TRUE(NewSaveHoldingQuestStone(data));
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
      << "func OnLocStart()\n"
         "  CollectItem(\"cult_mask\", 1, Got)\n"
         "  CollectItem(\"skeleton_arm\", 1, Got)\n"
         "func Got()\n"
         "  SetStatus(\"got\")\n";
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << "equipL cult_mask\n"
                            "equipR skeleton_arm\n"
                            "?item.CanActivate(\"mask\")\n"
                            "  activate mask\n"
                            "?item.CanActivate(\"skeleton_arm\")\n"
                            "  activate skeleton_arm\n";
  const fs::path out = dir.path / "out.txt", log = dir.path / "log.txt";
  TracedRun r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --data-dir " + Quote(data) +
                     " --quest rocky_plateau --seed 3 --frames 36000 --program " + Quote(program) +
                     " --trace-abilities >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

TEST(MaskArmTraceRunTest, TheSerpentsVisitAndTheStealAreTracedWithTheirLengthsAndRepeatWithTheirSeed) {
  const TracedRun first = RunOnThePlateau();
  const TracedRun second = RunOnThePlateau();
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(first.out, second.out);
  // The shipped mask spits three times at level 1.
  for (const char* line : {"ability mask CultMaskActivationState\n", "ability done 117\n",
                           "ability skeleton_arm SkeletonArmActivationState\n", "ability done 45\n"}) {
    EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
  }
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
}

}  // namespace
