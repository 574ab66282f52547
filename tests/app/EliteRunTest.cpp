// Elite sections of the shipped icy ridge, as a player meets them from star 16 on: both sections
// that allow elites become elite, each with its modifier, the same on a rerun with the seed;
// star 15 has none; a star difficulty the location lacks stops the run; and paused in an elite
// section the panel shows the modifier's English title under the header.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "abilities/EliteEncounter.h"
#include "abilities/EliteModifierBase.h"
#include "abilities/screens/ElitePauseUI.h"
#include "app/GameRun.h"
#include "app/ShippedGameHarness.h"
#include "foundation/Te.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {
namespace {

using namespace gamerun;

std::vector<std::string> EliteLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("elite ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

TEST(EliteRunTest, StarSixteenMakesBothAllowedSectionsEliteAlikeOnARerunAndStarFifteenNone) {
  const std::string args = "--quest icy_ridge --seed 7 --frames 9000 --trace-abilities --stars ";
  const HeadlessRun first = RunHeadless(args + "16");
  const HeadlessRun again = RunHeadless(args + "16");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  const std::vector<std::string> elites = EliteLines(first.out);
  ASSERT_EQ(elites.size(), 2u) << first.out;
  EXPECT_EQ(elites[0].rfind("elite 1 ", 0), 0u) << elites[0];
  EXPECT_EQ(elites[1].rfind("elite 2 ", 0), 0u) << elites[1];
  for (const std::string& line : elites) EXPECT_GT(line.size(), std::string("elite 1 ").size()) << "a modifier";
  EXPECT_EQ(EliteLines(again.out), elites);
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;

  const HeadlessRun fifteen = RunHeadless(args + "15");
  ASSERT_EQ(fifteen.exitCode, 0) << fifteen.log;
  EXPECT_TRUE(EliteLines(fifteen.out).empty()) << fifteen.out;
}

TEST(EliteRunTest, AStarDifficultyTheLocationLacksStopsTheRun) {
  const HeadlessRun r = RunHeadless("--quest icy_ridge --stars 99 --frames 3000");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.log.find("--stars: quest icy_ridge has no star difficulty 99"), std::string::npos) << r.log;
  const HeadlessRun alone = RunHeadless("--stars 16 --frames 10");
  EXPECT_NE(alone.exitCode, 0);
  EXPECT_NE(Capture(Quote(GameBinary()) + " --help").find("--stars N"), std::string::npos);
}

class ElitePanelRunTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    options.questId = "icy_ridge";
    options.stars = 16;
    Start();
  }
  bool Shows(std::u16string_view text) {
    for (int y = 0; y < grid().height; ++y) {
      std::u16string row;
      for (int x = 0; x < grid().width; ++x) {
        const AsciiCellProcedural* c = grid().GetCell(x, y);
        row += c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue());
      }
      if (row.find(text) != std::u16string::npos) return true;
    }
    return false;
  }
};

TEST_F(ElitePanelRunTest, PausedInAnEliteSectionThePanelShowsTheModifiersTitleAndTheHeader) {
  ASSERT_TRUE(RunUntil(
      [this] { return state() == State::Playing && machine().level->eliteEncounter().IsElite(); }, 6000));
  const EliteModifierBase* modifier = machine().level->eliteEncounter().GetModifier();
  ASSERT_NE(modifier, nullptr);
  const std::u16string title = modifier->GetName();
  EXPECT_NE(title, modifier->name) << "an English title, not its id";
  EXPECT_EQ(Te::xt(ElitePauseUI::HEADER_TEXT_ID), u"Every foe of this elite section:");
  EXPECT_FALSE(Shows(u"Every foe of this elite section:")) << "the panel waits for the pause";
  Frame(engine::KeyCode::Space);
  ASSERT_TRUE(RunUntil(State::PlayPaused, 10));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(Shows(title)) << engine::Utf16ToUtf8(title);
  EXPECT_TRUE(Shows(u"Every foe of this elite section:"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
