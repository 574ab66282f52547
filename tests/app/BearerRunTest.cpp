// The final boss as the built game plays him at the plateau's end, for a player with a sword:
// at three stars the bearer's whole first talk, the theft and the flash, the fight, the defeat
// talk and the completed run, with his flag saved; at four stars the bearer's own talk and
// change, then his second form, the elementalist, fought and beaten into a completed run.
#include <gtest/gtest.h>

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

Output Play(const fs::path& data, const fs::path& dir, int frames, int seed = 3) {
  TempDir scratch;
  const fs::path out = scratch.path / "out.txt", log = scratch.path / "log.txt";
  Output r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --quest rocky_plateau --seed " +
                     std::to_string(seed) + " --trace-states --frames " + std::to_string(frames) +
                     " --data-dir " + Quote(data) + " --program " + Quote(dir / "program.txt") + " --input " +
                     Quote(dir / "input.txt") + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

// The save's plateau set to `stars`, as a player who beat it at the stars below holds it.
bool PlateauAt(const fs::path& data, int stars) {
  return EditProgress(data, [stars](std::u16string& progress) {
    const std::u16string key = u"star_levels:{";
    const size_t at = progress.find(key);
    if (at == std::u16string::npos) return false;
    const size_t from = at + key.size(), to = progress.find(u'}', from);
    progress.replace(from, to - from, u"rocky_plateau:" + engine::Utf8ToUtf16(std::to_string(stars)));
    return true;
  });
}

// A data folder whose first run is over (the plateau at no star), the player's script giving
// a sword and a potion, the program equipping the one and drinking the other, and Return
// closing each line once it is typed.
void FirstRun(const fs::path& data, const fs::path& dir) {
  fs::create_directories(data / "Runeweave" / "Quests");
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt") << "func OnLocStart()\n"
                                                                     "  CollectItem(\"sword\", 1, Got)\n"
                                                                     "  CollectItem(\"potion\", 1, Got)\n"
                                                                     "func Got()\n"
                                                                     "  SetStatus(\"got\")\n";
  std::ofstream(dir / "program.txt") << "equip sword\n"
                                        "?hp < maxhp\n"
                                        "  activate potion\n";
  {
    std::ofstream in(dir / "input.txt");
    for (int frame = 30; frame < 80000; frame += 30)
      in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
  }
  // A first run makes the save that the plateau's stars are written into.
  const Output first = Play(data, dir, 36000);
  ASSERT_NE(first.out.find("quest rocky_plateau: completed"), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find("DysangelosBearer"), std::string::npos) << "not below three stars";
}

// A hero at the road's end holds a stronger blade than the first sword, a shield and potions.
void HoldTheBlade(const fs::path& data, const fs::path& dir) {
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
      << "func OnLocStart()\n"
         "  CollectItem(\"blade_of_god\", 1, Got)\n"
         "  CollectItem(\"crusader_shield\", 1, Got)\n"
         "  CollectItem(\"potion\", 3, Got)\n"
         "func Got()\n"
         "  SetStatus(\"got\")\n";
  std::ofstream(dir / "program.txt") << "equipR blade_of_god\n"
                                        "equip crusader_shield\n"
                                        "?item.CanActivate(\"crusader_shield\")\n"
                                        "  activate crusader_shield\n"
                                        "?hp < maxhp\n"
                                        "  activate potion\n";
}

TEST(BearerRunTest, AtThreeStarsHeTellsStealsFightsAndIsBeatenIntoACompletedRun) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_NO_FATAL_FAILURE(FirstRun(data, dir.path));
  ASSERT_TRUE(PlateauAt(data, 3)) << engine::Utf16ToUtf8(Progress(data));
  ASSERT_TRUE(HoldQuestStone(data));

  const Output boss = Play(data, dir.path, 40000);
  ASSERT_EQ(boss.exitCode, 0) << boss.log;
  ExpectInOrder(
      boss.out, "scene DysangelosBearer ",
      {"Approach (1) <- Waiting (0)", "DysangelosEnter (3) <- PreEnterSmallPause (2) after 20",
       "TalkGreetings (5) <- PostEnterSmallPause (4) after 20", "TalkNothingHappened (6)", "RevealsIn (7)",
       "TalkStonehead (8)", "RevealsOut (9)", "TalkTruePower (10)", "Stealing (15) <- TalkTruePower (10)",
       "WhiteFlash (16) <- Stealing (15) after 280", "WhiteFadeBack (17) <- WhiteFlash (16) after 15",
       "PreFightPause (18) <- WhiteFadeBack (17) after 60", "Fighting (19) <- PreFightPause (18) after 30",
       "TalkDefeated (20) <- Fighting (19)", "ExperienceDialog (21) <- TalkDefeated (20)",
       "Completed (22) <- ExperienceDialog (21) after 5"});
  EXPECT_NE(boss.out.find("quest rocky_plateau: completed"), std::string::npos) << boss.out;
  EXPECT_EQ(boss.log.find("[error]"), std::string::npos) << boss.log;
  EXPECT_NE(SlimJson::Parse(Progress(data), u"progress_flags", u"").find(u"dysangelos_bearer_intro"),
            std::u16string::npos);
}

TEST(BearerRunTest, AtFourStarsTheElementalistFollowsTheBearerAndIsBeatenIntoACompletedRun) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_NO_FATAL_FAILURE(FirstRun(data, dir.path));
  ASSERT_TRUE(PlateauAt(data, 4)) << engine::Utf16ToUtf8(Progress(data));
  ASSERT_TRUE(HoldQuestStone(data));
  HoldTheBlade(data, dir.path);

  // A seed at which this hero beats both forms.
  const Output boss = Play(data, dir.path, 80000, 2);
  ASSERT_EQ(boss.exitCode, 0) << boss.log;
  ExpectInOrder(boss.out, "scene DysangelosBearer ",
                {"TalkUnmakingYou (11) <- PostEnterSmallPause (4) after 20",
                 "Stealing (15) <- TalkUnmakingYou (11)", "Fighting (19) <- PreFightPause (18) after 30",
                 "TalkEvolving (23) <- Fighting (19)", "EvolvingToElementalist (24) <- TalkEvolving (23)",
                 "EvolvingWhiteFlash (25) <- EvolvingToElementalist (24) after 70"});
  ExpectInOrder(
      boss.out, "scene DysangelosElementalist ",
      {"WhiteFadeBack (1) <- Waiting (0)", "PreFightPause (2) <- WhiteFadeBack (1) after 60",
       "Fighting (3) <- PreFightPause (2) after 30", "TalkDefeated (4) <- Fighting (3)",
       "ExperienceDialog (5) <- TalkDefeated (4)", "Completed (6) <- ExperienceDialog (5) after 5"});
  EXPECT_LT(boss.out.find("scene DysangelosBearer EvolvingWhiteFlash"),
            boss.out.find("scene DysangelosElementalist WhiteFadeBack"));
  EXPECT_NE(boss.out.find("quest rocky_plateau: completed"), std::string::npos) << boss.out;
  EXPECT_EQ(boss.log.find("[error]"), std::string::npos) << boss.log;
  const std::u16string flags = SlimJson::Parse(Progress(data), u"progress_flags", u"");
  EXPECT_NE(flags.find(u"dysangelos_bearer_unmaking_you"), std::u16string::npos);
  EXPECT_NE(flags.find(u"dysangelos_bearer_return_to_stone"), std::u16string::npos);
}

// At five stars the third form follows the second; beaten, it falls, gives the stones back and
// drops the Moondial, whose screen the player taps; the credits roll, the run goes on to the
// big head and ends on the location list, the stone held, "mutate" open, the big head saved.
TEST(BearerRunTest, AtFiveStarsThePerfectedFormEndsInTheEpilogueAndTheCredits) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_NO_FATAL_FAILURE(FirstRun(data, dir.path));
  ASSERT_TRUE(PlateauAt(data, 5)) << engine::Utf16ToUtf8(Progress(data));
  ASSERT_TRUE(HoldQuestStone(data));
  HoldTheBlade(data, dir.path);
  {
    // The stone of the Moondial's screen sits a row below the middle of the 92 x 27 grid.
    std::ofstream in(dir.path / "input.txt", std::ios::app);
    for (int frame = 45; frame < 120000; frame += 60)
      in << frame << " pointer 46 14 1\n" << frame + 6 << " pointer 46 14 0\n";
  }

  // A seed at which this hero beats all three forms.
  const Output boss = Play(data, dir.path, 120000, 2);
  ASSERT_EQ(boss.exitCode, 0) << boss.log;
  ExpectInOrder(boss.out, "",
                {"scene DysangelosElementalist Fighting", "scene DysangelosPerfected Fighting",
                 "scene DysangelosEpilogue FallingToGround", "state Soulstone", "state EpilogueCredits",
                 "state Playing", "scene DysangelosEpilogue HeroEvolves", "state QuestScreen"});
  EXPECT_EQ(boss.out.find("HeadDroppingDeath"), std::string::npos) << boss.out;
  EXPECT_NE(boss.out.find("quest rocky_plateau: completed"), std::string::npos) << boss.out;
  EXPECT_EQ(boss.log.find("[error]"), std::string::npos) << boss.log;
  const std::u16string progress = Progress(data);
  EXPECT_NE(progress.find(u"moon_stone"), std::u16string::npos);
  EXPECT_NE(SlimJson::Parse(Progress(data), u"quest_data", u"").find(u"mutate"), std::u16string::npos);
  EXPECT_NE(ReadFile(data / "primary_save.txt").find("big_head:True"), std::string::npos)
      << "the big head is kept";
  EXPECT_NE(SlimJson::Parse(progress, u"progress_flags", u"").find(u"dysangelos_perfected_intro"),
            std::u16string::npos);
}

}  // namespace
