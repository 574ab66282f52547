// The in-run overlays as the shipped game shows them: the status row during a run, the banner
// of the location after the first, and the loadouts once the utility belt is owned.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGameHarness.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/Hud.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {
namespace {

// Plays whole locations frame by frame and reads the HUD back from the drawn grid as text.
// Conditions handed to RunUntil double as observers: they latch what appears in passing, and the
// expectations are checked once the run has ended. Both tests must first get back to a tab, since
// the second location is started from there.
class ShippedHudTest : public ShippedGameHarness {
 protected:
  // A null cell becomes a space, so later glyphs keep their place. The result is UTF-8, so an
  // offset into it equals the column only while the glyphs before it are ASCII.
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
          // rfind with position 0 can match only at the start, making this a prefix test.
          heroShown = heroShown || bottom.rfind(" \\O/ ", 0) == 0;
          const Hud* hud = machine().hud.get();
          // The search starts at byte 20, so a slash nearer the left edge does not count as the
          // foe's.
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
        // Returning to a tab also ends the wait, so a missing banner fails at the expectation
        // below instead of running out the frames.
        return bannerSeen || BackOnATab();
      },
      20000));
  EXPECT_TRUE(bannerSeen);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedHudTest, OwningTheBeltControlAndADigitStoreALoadout) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  GiveAndEquip(u"sword");
  ASSERT_EQ(Play(u"virovova_valley"), "completed");
  ASSERT_TRUE(ProgressFlags::GetFlag(u"utility_belt")) << "the valley's belt unlocks the loadouts";
  ASSERT_EQ(state(), State::QuestScreen);
  // Control is held across the digit's frame and released afterwards; otherwise the later 7 would
  // not be a digit alone.
  engine::Input::KeyEvent(engine::KeyCode::LeftControl, true);
  Frame(engine::KeyCode::Alpha1);
  engine::Input::KeyEvent(engine::KeyCode::LeftControl, false);
  Frame();
  EXPECT_EQ(GameplayActionMessages::lastMessage, u" Loadout saved. Press 1 to recall equipment. ");
  const UtilityBeltKeyShortcuts::Loadout* one = UtilityBeltKeyShortcuts::singleton()->GetLoadout(1);
  ASSERT_NE(one, nullptr);
  // Nothing was stored under 7 here, yet the selection still moves to it.
  Frame(engine::KeyCode::Alpha7);
  EXPECT_EQ(UtilityBeltKeyShortcuts::singleton()->selectedIndex, 7) << "a digit alone recalls";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
