// The foe book's model in the shipped game: its chapters of the starting locations, the third
// parchment opening its craft, and a foe seen through the sight stone kept by the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/Character.h"
#include "actors/SightstoneWeapon.h"
#include "app/ShippedGameHarness.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "items/TreasureFactory.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookController.h"

namespace glyphrun {
namespace {

class ShippedFoeBookTest : public ShippedGameHarness {
 protected:
  // One parchment as opening its chest adds it.
  void FindParchment() {
    Inventory* inventory = Inventory::singleton();
    ASSERT_NE(inventory, nullptr);
    Item* parchment = inventory->MakeReward(u"parchment", 1, false);
    ASSERT_NE(parchment, nullptr);
    inventory->AddItem(parchment, 1, true);
  }
  std::string Screen() {
    std::string out;
    for (int y = 0; y < grid().height; ++y) {
      for (int x = 0; x < grid().width; ++x) {
        const AsciiCellProcedural* c = grid().GetCell(x, y);
        out += engine::Utf16ToUtf8(
            std::u16string(1, c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue())));
      }
      out += "\n";
    }
    return out;
  }
  static bool CraftOpen() { return QuestController::singleton()->IsAvailableWorkstation(u"craft_foe_book"); }
};

TEST_F(ShippedFoeBookTest, TheThirdParchmentOpensTheCraftAndASeenFoeOutlivesARestart) {
  StartANewGame();
  FoeBookController* book = FoeBookController::singleton();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->GetChapters().size(), 8U);
  EXPECT_EQ(book->GetChapters()[0]->id, u"rocky_plateau");
  EXPECT_EQ(book->GetChapters()[1]->startingPageIndex, 2 + 8 / 2);
  EXPECT_EQ(book->GetPageCount() % 2, 0);
  // The drops hold the parchment from fungus_forest on, not before.
  TreasureFactory* loot = TreasureFactory::singleton();
  ASSERT_NE(loot, nullptr);
  const auto dropsParchment = [loot](std::u16string_view collection) {
    const auto it = loot->treasureCollectionsById.find(collection);
    if (it == loot->treasureCollectionsById.end() || !it->second.drops) return false;
    const auto& drops = *it->second.drops;
    return std::any_of(drops.begin(), drops.end(),
                       [](const Data::TreasureDrop& d) { return d.treasureId == u"parchment_drop"; });
  };
  EXPECT_FALSE(dropsParchment(u"caustic_caves_drops"));
  EXPECT_TRUE(dropsParchment(u"fungus_forest_drops"));
  EXPECT_TRUE(dropsParchment(u"temple_drops"));
  const std::optional<Data::Treasure> chest = loot->GetTreasureWithId(u"parchment_drop");
  ASSERT_TRUE(chest && chest->items && chest->items->size() == 1U);
  EXPECT_EQ(chest->items->front().id, u"parchment");

  FindParchment();
  FindParchment();
  EXPECT_FALSE(CraftOpen());
  FindParchment();
  EXPECT_TRUE(CraftOpen());

  auto* foe = engine::World::Get().CreateGameObject("Vulture")->AddComponent<Character>();
  foe->id = u"vulture";
  SightstoneWeapon::OnSightstoneActivated.Raise(foe);
  // The stone's own dialog shows the foe; the player closes it and plays on.
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Escape, [this] { return state() != State::SightstoneCharacterDialog; }, 600));
  engine::World::Get().Destroy(&foe->gameObject());
  EXPECT_TRUE(book->IsNew(u"vulture"));
  // The first run ends and is saved on the way back to the menus.
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state())) << "\n" << Screen();
  for (int i = 0; i < 30; ++i) Frame();

  Start();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::QuestScreen && !machine().isTransitioning; }, 3000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  book = FoeBookController::singleton();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->unlockedIds, std::vector<std::u16string>{u"vulture"});
  EXPECT_TRUE(book->IsNew(u"vulture"));
  EXPECT_TRUE(CraftOpen());
  EXPECT_EQ(Inventory::singleton()->GetFirstItemWithId(u"parchment")->count, 3);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
