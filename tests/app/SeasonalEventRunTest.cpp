// A saved, started halloween in the built game: on its dates the plateau's foes drop candy
// that the hero collects, and the valley's opening banner advertises the bonus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

constexpr const char16_t* STARTED_HALLOWEEN = u"{halloween:{p:2,objs:{spawn_i:1,cmpl:0,lcd:20261025,ids:[find_candy],bP:0}},sIds:[halloween]}";

TEST(SeasonalEventRunTest, ThePlateausFoesDropCandyAndTheValleysBannerShowsTheBonus) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) { return ReplaceEvents(progress, STARTED_HALLOWEEN); }));
  // A copy to play by hand, when asked for: GLYPHRUN_KEEP_RUN_DATA=DIR.
  if (const char* keep = std::getenv("GLYPHRUN_KEEP_RUN_DATA")) fs::copy(data, keep, fs::copy_options::recursive);
  const HeadlessRun plateau = RunHeadlessIn(
      data, "--trace-events --trace-items --quest rocky_plateau --seed 3 --frames 9000 --date 2026-10-25T10:00");
  EXPECT_EQ(plateau.log.find("[error]"), std::string::npos) << plateau.log;
  EXPECT_NE(plateau.out.find("event halloween: activated"), std::string::npos) << plateau.out;
  EXPECT_NE(plateau.out.find("event halloween: drop candy"), std::string::npos) << plateau.out;
  EXPECT_NE(plateau.out.find("item pickup: candy"), std::string::npos) << plateau.out;
  // The day's count is saved with the event, and the candy collected counts for its objective.
  EXPECT_NE(Progress(data).find(u"cc:"), std::u16string::npos);
  EXPECT_NE(Progress(data).find(u"find_candy:{"), std::u16string::npos) << engine::Utf16ToUtf8(Progress(data));

  const HeadlessRun valley = RunHeadlessIn(
      data, "--trace-events --quest virovova_valley --seed 3 --frames 330 --date 2026-10-25T10:00");
  // A foe may walk in front of the banner's candy sign; its count is the point.
  EXPECT_NE(valley.grid.find("5x Bonus"), std::string::npos) << valley.grid;
}

// The market a seasonal event swaps in walks the hero to the shop door and into the season's shop.
TEST(SeasonalEventRunTest, TheMarketWalksTheHeroIntoTheSeasonalShop) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) { return ReplaceEvents(progress, STARTED_HALLOWEEN); }));
  const HeadlessRun market = RunHeadlessIn(
      data, "--trace-states --quest halloween_shop_location --seed 3 --frames 900 --date 2026-10-25T10:00");
  EXPECT_EQ(market.log.find("[error]"), std::string::npos) << market.log;
  EXPECT_NE(market.out.find("state GateShopScreen (55) <- Playing (39)"), std::string::npos) << market.out;
  // The season's own screen: its currency counter on the top row, not the plain gate shop's bar.
  const std::string top = market.grid.substr(0, market.grid.find('\n'));
  EXPECT_NE(top.find(">o< "), std::string::npos) << market.grid;
}

}  // namespace
