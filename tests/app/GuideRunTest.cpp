// The guide as the built game plays him at the plateau's end, for a player whose board quest
// has set "show_workstation": the first visit asks the name, which the player types, tells the
// story and completes the run; the name is saved with his flag, and the next visit offers
// guidance, which No ends at once.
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

constexpr int SECOND_SEED = 4;

Output Play(const fs::path& data, const fs::path& input, int seed = 3) {
  TempDir scratch;
  const fs::path out = scratch.path / "out.txt", log = scratch.path / "log.txt";
  Output r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --quest rocky_plateau --seed " +
                     std::to_string(seed) + " --trace-states --frames 40000" + " --data-dir " + Quote(data) +
                     " --input " + Quote(input) + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

TEST(GuideRunTest, TheFirstVisitTakesATypedNameAndCompletesTheNextOffersGuidance) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data / "Runeweave" / "Quests");
  EXPECT_TRUE(NewSaveHoldingQuestStone(data));
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt") << "func OnLocStart()\n"
                                                                     "  SetFlag(\"show_workstation\")\n";
  // A player who types a name while the dialog waits, closes each line with Return and answers
  // the guidance question No.
  const fs::path input = dir.path / "input.txt";
  {
    std::ofstream in(input);
    for (int frame = 30; frame < 40000; frame += 30) {
      in << frame << " text Ada\n" << frame + 2 << " key down Return\n" << frame + 4 << " key up Return\n";
      in << frame + 15 << " key down N\n" << frame + 17 << " key up N\n";
    }
  }
  const Output first = Play(data, input);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ExpectInOrder(first.out, "scene Dysangelos ",
                {"Approach (1) <- Waiting (0)", "DysangelosEnter (3) <- PreEnterSmallPause (2) after 20",
                 "PostEnterSmallPause (4)", "TalkIntro1 (6) <- PostEnterSmallPause (4) after 30",
                 "NameInput (8) <- TalkIntroName (7)", "TalkIntro2 (9) <- NameInput (8)",
                 "TalkIntro6 (16) <- TalkIntro4 (11)", "Done (24) <- TalkIntro10 (20)"});
  EXPECT_NE(first.out.find("quest rocky_plateau: completed"), std::string::npos) << first.out;
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
  const std::u16string progress = Progress(data);
  EXPECT_EQ(SlimJson::Parse(SlimJson::Parse(progress, u"hero_settings", u""), u"playerName", u""), u"Ada");
  EXPECT_NE(SlimJson::Parse(progress, u"progress_flags", u"").find(u"dysangelos_intro_complete"),
            std::u16string::npos);

  // A seed at which the unarmed hero lives to meet the guide again.
  const Output second = Play(data, input, SECOND_SEED);
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ExpectInOrder(second.out, "scene Dysangelos ",
                {"Tip1 (21) <- PostEnterSmallPause (4) after 30", "TipYesNo (22) <- Tip1 (21)",
                 "Done (24) <- TipYesNo (22)"});
  EXPECT_EQ(second.out.find("scene Dysangelos NameInput"), std::string::npos) << "no name the second time";
  EXPECT_NE(second.out.find("quest rocky_plateau: completed"), std::string::npos) << second.out;
  EXPECT_EQ(second.log.find("[error]"), std::string::npos) << second.log;
}

}  // namespace
