// The valley's end as the built game plays it, for a player whose board quest has set
// "show_workstation": without the Sight Stone the tree halts the hero, rants and ends the run,
// completed; with the stone in hand (and a sword beside it) the tree lets the hero pass, the
// camera holds, the waterfall starts and its descent completes it and starts the fungus forest.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

struct Output {
  int exitCode = -1;
  std::string out, log;
};

// A board quest's copy that sets the flag (and, when asked, gives the stone and a sword); the
// stone's tab, which a player who reaches the valley has, lets the run's end be saved.
fs::path DataFolder(const fs::path& dir, bool stone) {
  const fs::path data = dir / "data";
  fs::create_directories(data / "Runeweave" / "Quests");
  EXPECT_TRUE(NewSaveHoldingQuestStone(data));
  std::ofstream script(data / "Runeweave" / "Quests" / "FirstSteps.txt");
  script << "func OnLocStart()\n  SetFlag(\"show_workstation\")\n  SetFlag(\"show_stone\")\n";
  if (stone) script << "  CollectItem(\"sword\", 1, Got)\n  CollectItem(\"sight_stone\", 1, Got)\n";
  script << "func Got()\n  SetStatus(\"got\")\n";
  return data;
}

Output Play(const fs::path& dir, const fs::path& data, const std::string& arguments) {
  // A tap far from everything every 20 frames closes each line once it is typed.
  const fs::path input = dir / "input.txt";
  {
    std::ofstream in(input);
    for (int f = 300; f < 12000; f += 20) in << f << " pointer 85 24 1\n" << f + 2 << " pointer 85 24 0\n";
  }
  const fs::path out = dir / "out.txt", log = dir / "log.txt";
  Output r;
  r.exitCode = Shell(Quote(GameBinary()) +
                     " --headless --seed 3 --trace-states --quest virovova_valley --data-dir " + Quote(data) +
                     " --input " + Quote(input) + " " + arguments + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

bool Holds(const std::u16string& progress, std::u16string_view list, std::u16string_view id) {
  const auto ids = SlimJson::ParseArray(SlimJson::Parse(progress, u"quest_data", u""), list)
                       .value_or(std::vector<std::u16string>{});
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(RantingTreeRunTest, WithoutTheStoneTheRunEndsAtTheTreeCompleted) {
  TempDir dir;
  const fs::path data = DataFolder(dir.path, false);
  const Output run = Play(dir.path, data, "--frames 9000");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(
      run.out, "scene ",
      {"VirovovaRantingTree IntroApproach (1) <- Waiting (0)",
       "VirovovaRantingTree IntroSmallPause (2) <- IntroApproach (1)",
       "VirovovaRantingTree IntroApproach2 (3) <- IntroSmallPause (2) after 20",
       "VirovovaRantingTree Intro1 (6) <- IntroApproach2 (3)", "VirovovaRantingTree Intro2 (7) <- Intro1 (6)",
       "VirovovaRantingTree Exiting (18) <- Intro2 (7)"});
  EXPECT_NE(run.out.find("quest virovova_valley: completed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("scene WaterfallLogic"), std::string::npos) << "no waterfall";
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_TRUE(Holds(Progress(data), u"has_completed", u"virovova_valley"));
}

TEST(RantingTreeRunTest, WithTheStoneHeldTheHeroPassesAndGoesDownTheWaterfallIntoTheForest) {
  TempDir dir;
  const fs::path data = DataFolder(dir.path, true);
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << "equip sword\nequip sight_stone\n";
  const Output run = Play(dir.path, data, "--frames 9000 --program " + Quote(program));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.out, "scene ",
                {"VirovovaRantingTree ApproachSightstone (5) <- IntroApproach (1)",
                 "VirovovaRantingTree SightstoneAnimation (13)",
                 "VirovovaRantingTree Sightstone1 (14) <- SightstoneAnimation (13) after 30",
                 "VirovovaRantingTree SightstonePassing1 (16) <- Sightstone2 (15)",
                 "VirovovaRantingTree SightstonePassing2 (17)", "WaterfallLogic Approach (1)",
                 "WaterfallLogic Descent0 (2) <- Approach (1)",
                 "WaterfallLogic Descent0b (3) <- Descent0 (2)", "WaterfallLogic Descent1 (4)",
                 "WaterfallLogic Descent2 (5)", "WaterfallLogic DescentComplete (6) <- Descent2 (5)"});
  EXPECT_EQ(run.out.find("VirovovaRantingTree Intro1"), std::string::npos) << "the stone's way, no halt";
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  const std::u16string progress = Progress(data);
  EXPECT_FALSE(Holds(progress, u"has_completed", u"virovova_valley")) << "the valley went on down the falls";
  EXPECT_TRUE(Holds(progress, u"has_completed", u"waterfall"));
  EXPECT_TRUE(Holds(progress, u"has_played", u"fungus_forest")) << "the forest started";
  EXPECT_TRUE(Holds(progress, u"available", u"caustic_caves"));
  const std::u16string flags = SlimJson::Parse(progress, u"progress_flags", u"");
  for (const char16_t* flag :
       {u"ranting_tree_saw_sightstone", u"waterfall_dialog_seen", u"virovova_valley_1"}) {
    EXPECT_NE(flags.find(flag), std::u16string::npos) << engine::Utf16ToUtf8(flag);
  }
}

}  // namespace
