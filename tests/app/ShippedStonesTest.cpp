// The stones' icons, the zida rader's hop and the animated chest opening as the shipped game
// shows them: level colours on the stone icons, the shiny stone's sparkles, the program's
// overlay on the zida rader, its after-image in play, and a chest opened on the item screen
// granting what it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "actors/ShinyIcon.h"
#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"
#include "items/records/ItemInTreasure.h"
#include "render/grid/AsciiCellProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "script/bindings/ZidaRaderController.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/OpenTreasureDialog.h"

namespace glyphrun {
namespace {

// Draws item icons into the game's grid and reads the cells back, then plays out the zida rader's
// hop and the opening of a chest. SetUp starts a new game and waits for the end of its first run,
// so that an inventory, a hero and the screens are there to work with. IconOf puts an item into
// the inventory and returns its icon for the three icon tests, which draw at column 40, row 10 and
// look at cells around that point through Cell. The grid keeps what was drawn, so cells are
// blanked where an old glyph could mislead.
class ShippedStonesTest : public ShippedGameHarness {
 protected:
  // A new game back on its tabs after the first location, with the item prototypes loaded.
  void SetUp() override {
    ShippedGameHarness::SetUp();
    StartANewGame();
    ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  }
  // Makes an item, adds it to the inventory and sets the level on the owned object before asking
  // for its icon. An unknown id records a failure and returns null; ASSERT macros cannot be used
  // here because the function returns a value.
  AsciiSprite* IconOf(const std::u16string& itemId, int32_t level) {
    Item* made = ItemFactory::MakeItem(itemId);
    EXPECT_NE(made, nullptr) << engine::Utf16ToUtf8(itemId);
    if (!made) return nullptr;
    Item* owned = Inventory::singleton()->AddItem(made, 1, false);
    owned->level = level;
    AsciiSprite* icon = owned->GetIcon();
    Frame();  // the icon's components start
    return icon;
  }
  const AsciiCellProcedural& Cell(int x, int y) { return *grid().GetCell(x, y); }
  // Compares red, green and blue with a tolerance of 0.01 and ignores alpha: 0.500 and 0.505
  // match, 0.50 and 0.52 do not.
  static bool Near(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
  }
};

TEST_F(ShippedStonesTest, StoneIconsTakeTheColourOfTheOwnedStonesLevel) {
  struct Case {
    const char16_t* id;
    char16_t glyph;       // the middle of the picture, at the icon's pivot
    char16_t plainGlyph;  // the same at level 1; 0 where the element's letter stands there
  };
  for (const Case c : {Case{u"star_stone", u'*', u'*'}, Case{u"ouroboros_stone", u'Q', u'Q'},
                       Case{u"triskelion_stone", u'Y', u'Y'}, Case{u"fissure_stone", u'o', 0}}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c.id));
    AsciiSprite* icon = IconOf(c.id, 3);
    ASSERT_NE(icon, nullptr);
    icon->Draw(grid(), 40, 10);
    EXPECT_EQ(Cell(40, 10).GetValue(), c.glyph) << "the level's layer lies over the picture";
    EXPECT_TRUE(Near(Cell(40, 10).GetForeground(), UpgradeRelicScreen::GetColorForLevel(3)));
    EXPECT_EQ(Cell(39, 9).GetValue(), u'.') << "the backdrop fills the corners";
    // At level 1 the plain picture shows, in its own colour.
    Inventory::singleton()->GetFirstItemWithId(c.id)->level = 1;
    // Blanks the corner left of and above the pivot, where the first drawing put a dot. Without
    // this the old dot would still be there and the last check of the loop would fail.
    grid().SetCell(39, 9, u' ', ColorConstants::white);
    icon->Draw(grid(), 40, 10);
    if (c.plainGlyph) {
      EXPECT_EQ(Cell(40, 10).GetValue(), c.plainGlyph);
    }
    EXPECT_FALSE(Near(Cell(40, 10).GetForeground(), UpgradeRelicScreen::GetColorForLevel(3)));
    EXPECT_EQ(Cell(39, 9).GetValue(), u' ');
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedStonesTest, TheShinyIconSparklesRoundItsPivotNeverTwiceInARowAtOnePlace) {
  // A dynamic_cast of null gives null, so both an absent item and an icon of another class stop at
  // the next line.
  auto* icon = dynamic_cast<ShinyIcon*>(IconOf(u"shiny", 1));
  ASSERT_NE(icon, nullptr);
  std::set<std::pair<int, int>> places;
  std::pair<int, int> last{icon->lastX, icon->lastY};
  int plays = 0;
  float cooldown = icon->playNextCooldown;
  // Three seconds of frames: every 0.4 to 1 s a sparkle starts (its countdown jumps back up).
  for (int frame = 0; frame < 180; ++frame) {
    Frame();
    icon->Draw(grid(), 40, 10);
    // The countdown falls from frame to frame, so a rise since the previous frame marks the start
    // of a new sparkle.
    if (icon->playNextCooldown > cooldown) {
      const std::pair<int, int> at{icon->lastX, icon->lastY};
      EXPECT_NE(at, last) << "play " << plays;
      EXPECT_LE(std::abs(at.second), 1);
      // On the pivot's row a sparkle may lie up to two columns away, on the rows above and below
      // only one: (2, 0) passes, (2, 1) fails.
      EXPECT_LE(std::abs(at.first), at.second == 0 ? 2 : 1);
      places.insert(at);
      last = at;
      ++plays;
    }
    cooldown = icon->playNextCooldown;
    for (const auto& playing : icon->shinyPlaying) {
      const AsciiSprite* sprite = playing->Sprite.get();
      // The sprite's pivot is subtracted from the drawing point, so a pivot of (1, 0) puts the
      // glyph at column 39, row 10.
      const int glyph = Cell(40 - sprite->pivotX, 10 - sprite->pivotY).GetValue();
      EXPECT_TRUE(glyph == u'.' || glyph == u'+' || glyph == u'*') << glyph;
    }
    // Sparkles move between the pool and the playing list, so the sum stays at three; any other
    // sum means one was lost or added.
    EXPECT_EQ(icon->shinyPool.size() + icon->shinyPlaying.size(), 3u);
  }
  // With at most one second between starts, three seconds leave room for three plays.
  EXPECT_GE(plays, 3);
  EXPECT_GE(places.size(), 2u);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedStonesTest, TheZidaRaderIconShowsItsLoopWhileTheProgramIsOnAndTheHopLeavesAnAfterImage) {
  AsciiSprite* icon = IconOf(u"zida_rader", 1);
  ASSERT_NE(icon, nullptr);
  ZidaRaderController* host = ZidaRaderController::singleton();
  ASSERT_NE(host, nullptr);
  ASSERT_FALSE(host->enabled()) << "a new game's program is off";
  // Blanks the cell right of and below the pivot, draws, and tells whether one of the four loop
  // glyphs appeared. The blanking keeps a glyph from an earlier drawing from counting.
  const auto loopShown = [&] {
    grid().SetCell(41, 11, u' ', ColorConstants::white);
    icon->Draw(grid(), 40, 10);
    const int glyph = Cell(41, 11).GetValue();
    return glyph == u'|' || glyph == u'/' || glyph == u'-' || glyph == u'\\';
  };
  EXPECT_FALSE(loopShown());
  host->SetEnabled(true);
  EXPECT_TRUE(loopShown());
  host->SetEnabled(false);

  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"rocky_plateau"));
  ASSERT_TRUE(RunUntil(State::Playing, 600));
  // Lets the hero get well into the location first, so that there is ground behind him for the
  // hop.
  ASSERT_TRUE(RunUntil([this] { return machine().hero->PositionX >= 45; }, 1200));
  const int32_t x = machine().hero->PositionX;
  GiveAndEquip(u"zida_rader");
  bool afterImage = false;
  // Stops at the first sighting, so the position checked below is the one from that frame.
  for (int i = 0; i < 20 && !afterImage; ++i) {
    Frame();
    for (const auto& c : machine().level->characters) afterImage = afterImage || (c && c->id == u"zida_rader_afterimage");
  }
  EXPECT_TRUE(afterImage);
  EXPECT_LT(machine().hero->PositionX, x) << "the hero hops back";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedStonesTest, TheAnimatedOpeningGrantsWhatTheChestHolds) {
  auto* chest = dynamic_cast<TreasureItem*>(ItemFactory::MakeItem(u"treasure_1"));
  ASSERT_NE(chest, nullptr);
  Data::ItemInTreasure entry;
  // The chest's content is replaced by a single known entry, which makes the reward predictable.
  entry.id = u"hatchet_lv1";
  chest->itemsInTreasure = std::vector<Data::ItemInTreasure>{entry};
  Inventory* inventory = Inventory::singleton();
  auto* owned = dynamic_cast<TreasureItem*>(inventory->AddItem(chest, 1, false));
  ASSERT_NE(owned, nullptr);
  // The hatchet must be absent beforehand, otherwise finding it at the end would prove nothing.
  ASSERT_FALSE(inventory->HasItemById(u"hatchet_lv1"));

  machine().HandleNavBarChanged(0, machine().itemScreen.get());
  ASSERT_TRUE(RunUntil(State::ItemScreen, 60));
  ItemScreen& screen = *machine().itemScreen.get();
  ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning; }, 120));
  for (int i = 0; i < 30; ++i) Frame();
  screen.ShowItemDetails(owned);
  ASSERT_EQ(screen.currentState, ItemScreen::State::OpeningTreasure);
  OpenTreasureDialog& dialog = *screen.openTreasureDialog.get();
  // A player taps now and then until the scroll closes.
  int frame = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Asks to skip on every twentieth check, which gives up to 60 skips within the limit of
        // 1200 frames.
        if (++frame % 20 == 0) dialog.BufferSkip();
        return screen.currentState == ItemScreen::State::Normal;
      },
      1200));
  EXPECT_TRUE(inventory->HasItemById(u"hatchet_lv1")) << "the chest's entry reaches the inventory";
  // Only the pointer values are compared; the used chest itself is not dereferenced after the
  // opening.
  for (const auto& t : inventory->GetTreasures()) EXPECT_NE(t.get(), owned) << "the chest is used up";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
