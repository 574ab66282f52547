// The in-run overlays as the shipped game shows them: the status row during a run, the banner
// of the location after the first, and the loadouts once the utility belt is owned.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/Hud.h"

namespace glyphrun {
namespace {

class ShippedHudTest : public ShippedGameHarness {
 protected:
  std::string Row(int y) {
    AsciiRenderProcedural& r = grid();
    std::u16string s;
    for (int x = 0; x < r.width; ++x) {
      const AsciiCellProcedural* c = r.GetCell(x, y);
      s += c ? SpecialSymbols::ReverseMap(c->GetValue()) : u' ';
    }
    return engine::Utf16ToUtf8(s);
  }
};

TEST_F(ShippedHudTest, TheStatusRowShowsTheHeroAndTheFoeAndTheNextLocationItsBanner) {
  StartANewGame();
  bool heroShown = false;
  bool foeShown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (state() == State::Playing) {
          const std::string bottom = Row(grid().height - 1);
          heroShown = heroShown || bottom.rfind(" \\O/ ", 0) == 0;
          const Hud* hud = machine().hud.get();
          foeShown = foeShown || (hud && hud->currentEnemy && bottom.find('/', 20) != std::string::npos);
        }
        return BackOnATab();
      },
      20000));
  EXPECT_TRUE(heroShown);
  EXPECT_TRUE(foeShown);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_banner")) << "the first location's completion sets it";
  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"virovova_valley"));
  bool bannerSeen = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const BannerSplash* banner = machine().bannerSplash.get();
        if (banner && banner->IsPlaying()) {
          for (int y = 0; y < grid().height; ++y) bannerSeen = bannerSeen || Row(y).find("Virovova") != std::string::npos;
        }
        return bannerSeen || BackOnATab();
      },
      20000));
  EXPECT_TRUE(bannerSeen);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
