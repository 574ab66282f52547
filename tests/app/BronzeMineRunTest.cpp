// The bronze mine as the built game plays it: a seasoned hero with a blade and the bronze key
// walks past the first slave, the slaves and the tremor, takes the boss's prize and watches
// the uprising to the climb, its closing dialog and the location's completion; and the Bronze
// Gate's screen, with the key held, opens on a tap of its lock and starts the mine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

constexpr int SEASONED_LEVEL = 99;

HeadlessRun Play(const fs::path& data, const std::string& arguments) {
  return RunHeadlessIn(data, "--seed 3 --trace-states " + arguments);
}

// The save's hero raised to a player level that lasts the mine's fights.
bool Season(const fs::path& data) {
  return EditProgress(data, [](std::u16string& progress) {
    const std::u16string key = u"currentLevel:";
    const size_t at = progress.find(key);
    if (at == std::u16string::npos) return false;
    const size_t end = progress.find_first_of(u",}", at);
    progress.replace(at, end - at, key + engine::Utf8ToUtf16(std::to_string(SEASONED_LEVEL)));
    return true;
  });
}

// Error lines but those of the slave master, whose template comes with his own foe.
std::string Errors(const std::string& log) {
  std::istringstream lines(log);
  std::string line, errors;
  while (std::getline(lines, line)) {
    if (line.find("[error]") != std::string::npos && line.find("slave_master") == std::string::npos)
      errors += line + "\n";
  }
  return errors;
}

// A player past the plateau, seasoned, whose board quest hands over a blade and the key (the
// crypt's boss drops it on the road).
class BronzeMineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.path / "data";
    fs::create_directories(data / "Runeweave" / "Quests");
    std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
        << "func OnLocStart()\n  CollectItem(\"blade_of_god\", 1, Got)\n  CollectItem(\"bronze_key\", 1, "
           "Got)\n"
           "func Got()\n  SetStatus(\"got\")\n";
    const HeadlessRun plateau = Play(data, "--frames 36000 --quest rocky_plateau");
    ASSERT_NE(plateau.out.find("quest rocky_plateau: completed"), std::string::npos) << plateau.out;
    ASSERT_TRUE(Season(data));
    ASSERT_TRUE(HoldQuestStone(data));
    std::ofstream(dir.path / "program.txt") << "equipR blade_of_god\n";
  }
  // Taps far from everything close each line once typed; Return answers the last dialog.
  std::string Input(int frames, const std::string& first = "") {
    const fs::path input = dir.path / "input.txt";
    std::ofstream in(input);
    in << first;
    for (int f = 300; f < frames; f += 20) in << f << " pointer 85 24 1\n" << f + 2 << " pointer 85 24 0\n";
    for (int f = 600; f < frames; f += 97) in << f << " key down Return\n" << f + 2 << " key up Return\n";
    return " --input " + Quote(input) + " --program " + Quote(dir.path / "program.txt");
  }

  TempDir dir;
  fs::path data;
};

TEST_F(BronzeMineRunTest, TheMineRunsThroughTheUprisingToTheClimbAndCompletes) {
  const HeadlessRun run = Play(data, "--quest bronze_mine --frames 20000" + Input(20000));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The first slave waits for the workstation's flag, which this save has not set yet.
  EXPECT_EQ(run.out.find("scene FirstSlaveNPC"), std::string::npos);
  ExpectInOrder(run.out, "scene ",
                {"SlaveOutroSequence InitialDelay (1) <- Waiting (0)", "SlaveOutroSequence SlavesEnter (5)",
                 "SlaveOutroSequence ForTheTorch3 (21)", "SlaveOutroSequence TransitionToMountainClimb (24)",
                 "SlaveOutroSequence MountainClimb (25) <- TransitionToMountainClimb (24) after 31",
                 "SlaveOutroSequence Outro (26) <- MountainClimb (25) after 560",
                 "SlaveOutroSequence FadeToBlack (27) <- Outro (26)"});
  EXPECT_NE(run.out.find("quest bronze_mine: completed"), std::string::npos) << run.out;
  EXPECT_EQ(Errors(run.log), "");
  const std::u16string quests = SlimJson::Parse(Progress(data), u"quest_data", u"");
  EXPECT_NE(quests.find(u"bronze_mine"), std::u16string::npos);
}

TEST_F(BronzeMineRunTest, TheGateWithTheKeyOpensOnATapOfItsLockIntoTheMine) {
  // A gate starts no location, so the board's quest cannot hand the key over on the way in: the
  // save holds it, as after the crypt's boss.
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) {
    const size_t at = progress.find(u"itms:[");
    if (at == std::u16string::npos) return false;
    progress.insert(at + 6, u"{id:bronze_key},");
    return true;
  }));
  // The grid is 92 x 27 headless: the lock is one row below its centre.
  const HeadlessRun run =
      Play(data, "--quest bronze_gate --frames 900" + Input(0, "200 pointer 46 14 1\n202 pointer 46 14 0\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.out, "state ", {"Gate (", "Playing ("});
  EXPECT_EQ(Errors(run.log), "");
}

TEST_F(BronzeMineRunTest, AfterTheCryptsFirstCompletionItsGateIsShownAndCanBeExaminedLater) {
  // What the crypt's completion sets: the save holds the flag.
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) {
    const size_t at = progress.find(u"progress_flags:");
    const size_t open = at == std::u16string::npos ? at : progress.find(u'[', at);
    if (open == std::u16string::npos) return false;
    progress.insert(open + 1, progress[open + 1] == u']' ? u"reveal_bronze_gate" : u"reveal_bronze_gate,");
    return true;
  })) << engine::Utf16ToUtf8(Progress(data));
  const fs::path input = dir.path / "later.txt";
  {
    std::ofstream in(input);
    for (int f = 300; f < 3000; f += 30) in << f << " key down L\n" << f + 2 << " key up L\n";
  }
  const HeadlessRun run = Play(data, "--quest undead_crypt --frames 3000 --input " + Quote(input) +
                                         " --program " + Quote(dir.path / "program.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.out, "scene BronzeGateIntro ",
                {"Approach (1) <- Waiting (0)", "Dialog (2) <- Approach (1)", "Done (3) <- Dialog (2)"});
  EXPECT_NE(run.out.find("Playing (39) <- PlayChoiceDialog"), std::string::npos) << "later: back to play";
  EXPECT_EQ(run.out.find("state Gate"), std::string::npos);
  EXPECT_EQ(Errors(run.log), "");
}

}  // namespace
