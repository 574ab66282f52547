// Leuce's courtyard as the built game plays it in the second edition: the opening's sub-quest
// falls onto the canopy and walks down to Leuce's first question; a hero whom Dunbarthe has met
// gets the reunion, the seal and the hub; a new game gets there by the parasail's task and
// leaves with Storm Street listed. Presses every 15 frames close the lines. The opening plays
// first on "tidemark": its 2,870 tics are 5,740 frames before the courtyard begins.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

HeadlessRun Play(const fs::path& data, const fs::path& input, const std::string& arguments) {
  return RunHeadlessIn(data, "--edition Tidemark --seed 3 --trace-states --trace-items --input " +
                                 Quote(input) + " " + arguments);
}

fs::path Presses(const fs::path& dir) {
  const fs::path input = dir / "presses.txt";
  std::ofstream in(input);
  for (int frame = 30; frame < 11800; frame += 15)
    in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
  return input;
}

TEST(LeuceCourtyardRunTest, TheOpeningFallsOntoTheCanopyAndWalksDownToLeucesFirstQuestion) {
  TempDir dir;
  const HeadlessRun run = Play(dir.path / "data", Presses(dir.path), "--frames 8800 --quest tidemark");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.log, "",
                {"LeuceCourtyardLogic: State changed from None to CanopyIntro",
                 "LeuceCourtyardLogic: State changed from CanopyIntro to LeuceCourtyardIntro"});
  EXPECT_NE(run.out.find("state PlayChoiceDialog (45) <- Playing (39)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("quest tidemark: still running"), std::string::npos) << run.out;
  EXPECT_NE(run.grid.find("I am fine"), std::string::npos) << run.grid;
  EXPECT_NE(run.grid.find("Where am I?"), std::string::npos) << run.grid;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST(LeuceCourtyardRunTest, TheFirstVisitEndsWithTheNameTheSwordAndLeave) {
  // Every answer is the choice's second button (its middle, 57 columns in, 23 down): "Where am
  // I?", "I can manage", then "Leave"; the name prompt takes "Ash" and Return.
  TempDir dir;
  const fs::path input = dir.path / "answers.txt";
  {
    std::ofstream in(input);
    for (int f = 30; f < 9800; f += 15) {
      in << f << " key down Return\n" << f + 2 << " key up Return\n";
      if (f % 300 == 0) in << f + 5 << " text Ash\n";
      in << f + 7 << " pointer 57 23 1\n" << f + 9 << " pointer 57 23 0\n";
    }
  }
  const HeadlessRun run = Play(dir.path / "data", input, "--frames 9800 --quest tidemark");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.out, "",
                {"item added: sight_stone 1", "item added: rusty_sword 1", "quest tidemark: left"});
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST(LeuceCourtyardRunTest, ANewGameTakesTheParasailDownToLeuceAndLeavesWithStormStreetListed) {
  // The workstation's and the location list's first rows are tapped in their middle (54, 14),
  // the Locations tab at (12, 3); then the courtyard's answers as above.
  TempDir dir;
  const fs::path input = dir.path / "road.txt";
  {
    std::ofstream in(input);
    for (int f = 15; f < 3900; f += 15) {
      in << f << " key down Return\n" << f + 2 << " key up Return\n";
      in << f + 5 << " pointer 54 14 1\n" << f + 7 << " pointer 54 14 0\n";
    }
    in << "4000 pointer 12 3 1\n4002 pointer 12 3 0\n4100 pointer 54 14 1\n4102 pointer 54 14 0\n";
    for (int f = 4200; f < 14200; f += 15) {
      in << f << " key down Return\n" << f + 2 << " key up Return\n";
      if (f % 300 == 0) in << f + 5 << " text Ash\n";
      in << f + 7 << " pointer 57 23 1\n" << f + 9 << " pointer 57 23 0\n";
    }
  }
  const fs::path data = dir.path / "data";
  const HeadlessRun run = Play(data, input, "--frames 14400");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.log, "", {"Selected: craft_parasail Lv0", "Selected: tidemark Lv0"});
  ExpectInOrder(run.out, "",
                {"state VavorIzazIntro (11) <- MainMenu (9)", "state QuestScreen (19) <- WorkstationScreen (31)",
                 "scene LeuceCourtyardLogic CanopyIntro (1)", "scene LeuceCourtyardLogic LeuceCourtyardIntro (2)",
                 "item added: sight_stone 1", "item added: rusty_sword 1", "state QuestScreen (19) <- Playing (39)"});
  for (const char* row : {"Storm Street", "Leuce's Courtyard"})
    EXPECT_NE(run.grid.find(row), std::string::npos) << row << "\n" << run.grid;
  EXPECT_NE(Progress(data).find(u"Ash"), std::u16string::npos) << "the name is saved";
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST(LeuceCourtyardRunTest, AHeroWhoMetDunbartheGetsTheReunionTheSealAndTheHub) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const HeadlessRun plateau = RunHeadlessIn(data, "--seed 3 --frames 36000 --quest rocky_plateau");
  ASSERT_NE(plateau.out.find("quest rocky_plateau: completed"), std::string::npos) << plateau.out;
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) {
    const std::u16string flags = u"flags:[";
    const size_t at = progress.find(flags);
    if (at == std::u16string::npos) return false;
    progress.insert(at + flags.size(), u"dunb_intro_done,");
    return true;
  })) << engine::Utf16ToUtf8(Progress(data));

  const HeadlessRun run = Play(data, Presses(dir.path), "--frames 3000 --quest leuce_courtyard");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("LeuceCourtyardLogic: State changed from None to CourtyardReunion"),
            std::string::npos)
      << run.log;
  EXPECT_NE(run.out.find("item added: arcmaester_seal 1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("quest leuce_courtyard: still running"), std::string::npos)
      << "the hub holds the visit";
  for (const char* label : {"Leuce", "Dunbarthe", "│ X │"})
    EXPECT_NE(run.grid.find(label), std::string::npos) << label << "\n" << run.grid;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

}  // namespace
