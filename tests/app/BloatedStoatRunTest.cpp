// The Bloated Stoat as the built game plays it in the second edition: a hero who brought
// Dunbarthe his powder tends the bar, one customer a turn, and each turn's four coins are
// saved; a new hero meets Gemson on the first visit and follows him to his shop; Storm Street's
// end opens the tavern.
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
  return RunHeadlessIn(
      data, "--edition Tidemark --seed 3 --trace-states --input " + Quote(input) + " " + arguments);
}

// The save's flags with these in front.
bool AddFlags(const fs::path& data, const std::u16string& flags) {
  return EditProgress(data, [&](std::u16string& progress) {
    const std::u16string key = u"flags:[";
    const size_t at = progress.find(key);
    if (at == std::u16string::npos) return false;
    progress.insert(at + key.size(), flags);
    return true;
  });
}

int32_t SavedCoins(const fs::path& data) {
  return SlimJson::ParseInt(SlimJson::Parse(Progress(data), u"inventory_data", u""), u"Coin", 0);
}

// The choice's buttons are tapped in their middle: Bartend at (34, 23), Leave at (57, 23);
// Return closes the customers' lines.
fs::path Turns(const fs::path& dir, std::initializer_list<int> bartendFrames, int leaveFrame) {
  const fs::path input = dir / "turns.txt";
  std::ofstream in(input);
  for (int f : bartendFrames) in << f << " pointer 34 23 1\n" << f + 2 << " pointer 34 23 0\n";
  for (int f = 960; f < leaveFrame - 60; f += 15)
    in << f << " key down Return\n" << f + 2 << " key up Return\n";
  in << leaveFrame << " pointer 57 23 1\n" << leaveFrame + 2 << " pointer 57 23 0\n";
  return input;
}

TEST(BloatedStoatRunTest, BehindTheBarEachTurnPaysFourSavedCoinsAndLeaveEndsTheVisit) {
  TempDir dir;
  const fs::path slot = dir.path / "slot";
  ASSERT_TRUE(PlayFirstRun(slot));
  ASSERT_TRUE(AddFlags(slot, u"bloat_intro,dunb_intro,dunb_intro_done,"));
  const int32_t before = SavedCoins(slot);
  const fs::path input = Turns(dir.path, {900, 1500}, 2100);

  // The same play stopped at the choice, in the first turn's payment, and after leaving.
  struct Stop {
    int frames;
    std::vector<const char*> shown;
  };
  for (const Stop& stop : {Stop{880, {"Bartend", "Leave"}}, Stop{1200, {"+4 Coins"}}, Stop{2300, {}}}) {
    const fs::path data = dir.path / ("data" + std::to_string(stop.frames));
    fs::copy(slot, data);
    const HeadlessRun run =
        Play(data, input, "--quest bloated_stoat --frames " + std::to_string(stop.frames));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.out.find("scene BloatedStoatLogic Bartend (7) <- None (0)"), std::string::npos) << run.out;
    for (const char* text : stop.shown)
      EXPECT_NE(run.grid.find(text), std::string::npos) << stop.frames << ": " << text << "\n" << run.grid;
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
    if (stop.frames < 2300) continue;
    EXPECT_NE(run.out.find("quest bloated_stoat: left"), std::string::npos) << run.out;
    EXPECT_EQ(SavedCoins(data), before + 8) << "two turns";
  }
}

TEST(BloatedStoatRunTest, ANewHeroIsWelcomedByGemsonAndFollowsHimToHisShop) {
  TempDir dir;
  const fs::path input = dir.path / "presses.txt";
  {
    std::ofstream in(input);
    for (int f = 60; f < 3000; f += 15) in << f << " key down Return\n" << f + 2 << " key up Return\n";
  }
  const HeadlessRun run = Play(dir.path / "data", input, "--quest bloated_stoat --frames 3000");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(
      run.out, "",
      {"scene BloatedStoatLogic BloatedStoatIntro (1) <- None (0)", "state Playing (39) <- Playing (39)"});
  // His shop: the day's stock with its restock countdown and the way back.
  EXPECT_NE(run.grid.find("New stock in"), std::string::npos) << run.grid;
  EXPECT_NE(run.grid.find("Back"), std::string::npos) << run.grid;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST(BloatedStoatRunTest, StormStreetsEndOpensTheTavern) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  const fs::path input = dir.path / "none.txt";
  std::ofstream(input) << "";
  const HeadlessRun run = Play(data, input, "--quest storm_street --frames 36000");
  ASSERT_NE(run.out.find("quest storm_street: completed"), std::string::npos) << run.out;
  const std::u16string available =
      SlimJson::Parse(SlimJson::Parse(Progress(data), u"quest_data", u""), u"available", u"");
  EXPECT_NE(available.find(u"bloated_stoat"), std::u16string::npos) << engine::Utf16ToUtf8(available);
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

}  // namespace
