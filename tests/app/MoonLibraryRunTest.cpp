// The second edition's moon library and laboratory as the shipped game plays them from a saved
// slot, Return pressed every 15 frames: Haevora's intro hands over the quest stone and shows
// its screen, the next visit waits for the quest, and the laboratory's mixer upgrades the
// cauldron and opens the workstation, its flags saved. Nothing is logged on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"

namespace gamerun {
namespace {

struct Played {
  std::string out, log;
};

Played Play(const fs::path& data, const fs::path& input, const std::string& edition,
            const std::string& quest) {
  TempDir scratch;
  const fs::path out = scratch.path / "out.txt", log = scratch.path / "log.txt";
  Shell(Quote(GameBinary()) + " --headless --edition " + edition + " --seed 3 --trace-states --frames 6000" +
        " --data-dir " + Quote(data) + " --input " + Quote(input) + " --quest " + quest + " >" + Quote(out) +
        " 2>" + Quote(log));
  return {ReadFile(out), ReadFile(log)};
}

// Errors and warnings, but the front end's choice of font.
std::string Complaints(const std::string& log) {
  std::string found;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if ((line.starts_with("[error]") || line.starts_with("[warning]")) &&
        line.find("Selecting font") == std::string::npos)
      found += line + "\n";
  }
  return found;
}

// A first-edition laboratory visit leaves a slot that saves in either edition.
class MoonLibraryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream in(input);
    for (int frame = 30; frame < 6000; frame += 15)
      in << frame << " key down Return\n" << frame + 1 << " key up Return\n";
  }
  TempDir dir;
  const fs::path input = dir.path / "input.txt";
};

TEST_F(MoonLibraryRunTest, HaevoraHandsOverTheQuestStoneThenWaitsForTheQuest) {
  const fs::path data = dir.path / "library";
  ASSERT_NE(Play(data, input, "VLRPG", "laboratory").out.find("quest laboratory: completed"),
            std::string::npos);
  const Played intro = Play(data, input, "Tidemark", "moonblossom_library");
  ExpectInOrder(intro.out, "",
                {"state Playing", "scene MoonLibraryLogic StoryIntro (1) <- None (0)",
                 "state SequentialPopupRewards", "state Soulstone", "quest moonblossom_library: completed"});
  EXPECT_NE(intro.log.find("MoonLibraryLogic: State changed from None to StoryIntro"), std::string::npos);
  EXPECT_EQ(Complaints(intro.log), "");
  EXPECT_NE(Progress(data).find(u"haevora_intro_done"), std::u16string::npos);
  const Played again = Play(data, input, "Tidemark", "moonblossom_library");
  ExpectInOrder(
      again.out, "",
      {"scene MoonLibraryLogic AwaitingQuestComplete (2) <- None (0)", "quest moonblossom_library: left"});
  EXPECT_EQ(Complaints(again.log), "");
}

TEST_F(MoonLibraryRunTest, TheMixerUpgradesTheCauldronAndOpensTheWorkstation) {
  const fs::path data = dir.path / "laboratory";
  ASSERT_NE(Play(data, input, "VLRPG", "laboratory").out.find("quest laboratory: completed"),
            std::string::npos);
  const char16_t* const flags[] = {u"has_upgraded_cauldron", u"show_tar", u"show_wood", u"show_stone",
                                   u"faire_unlock_pending"};
  // The slot forgets what its first-edition visit set, so the second edition's must set it again.
  ASSERT_TRUE(EditProgress(data, [&](std::u16string& progress) {
    for (const char16_t* flag : flags) {
      for (const std::u16string name :
           {std::u16string(flag) + u",", u"," + std::u16string(flag), std::u16string(flag)}) {
        if (const size_t at = progress.find(name); at != std::u16string::npos)
          progress.erase(at, name.size());
      }
    }
    return true;
  }));
  ASSERT_EQ(Progress(data).find(flags[0]), std::u16string::npos) << engine::Utf16ToUtf8(Progress(data));
  const Played lab = Play(data, input, "Tidemark", "laboratory");
  ExpectInOrder(lab.out, "", {"state Playing", "state WorkstationScreen", "quest laboratory: completed"});
  EXPECT_EQ(Complaints(lab.log), "");
  const std::u16string progress = Progress(data);
  for (const char16_t* flag : flags) {
    EXPECT_NE(progress.find(flag), std::u16string::npos) << engine::Utf16ToUtf8(flag);
  }
}

}  // namespace
}  // namespace gamerun
