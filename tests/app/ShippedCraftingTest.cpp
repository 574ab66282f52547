// Crafting and cosmetics in the shipped game, in process: shipped items fuse, split and are
// found by description, the shipped collections load at start-up, and a golden set's pop-up
// plays through its reveals and reward without a full-screen flash while flashes are off.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "app/ShippedGameHarness.h"
#include "foundation/AdditionalSettings.h"
#include "items/screens/CosmeticSetPopup.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/sprites/GrowingRingSprite.h"
#include "ui/SequentialPopupManager.h"

namespace glyphrun {
namespace {

// Starts a new game in each test, plays until a menu tab is back, and then works on the live
// singletons. The first test calls the item factory and the inventory directly and checks what
// they return. The second gives the player every piece of one cosmetic set, then only steps frames
// and records what the pop-up and the grid show, judging the record after the loop. Both end by
// turning each error the harness collected into a failure of its own.
class ShippedCraftingTest : public ShippedGameHarness {};

// True only when every cell's background has red, green and blue at 1 or more, so a single cell of
// 1, 1, 0.9 or a null cell makes it false.
bool AllWhite(AsciiRenderProcedural& r) {
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const AsciiCellProcedural* cell = r.GetCell(x, y, true);
      // A null cell gets a default colour, and the const reference keeps that temporary alive
      // until the end of the loop body.
      const engine::Color& bg = cell ? cell->GetBackground() : engine::Color{};
      if (!cell || bg.r < 1 || bg.g < 1 || bg.b < 1) return false;
    }
  }
  return true;
}

TEST_F(ShippedCraftingTest, ShippedItemsFuseSplitAndAreFoundByDescription) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  Item* sword = ItemFactory::MakeItem(u"sword");
  Item* stones = ItemFactory::MakeItem(u"stones");
  ASSERT_TRUE(sword && stones);
  const ItemFactory::Result fused = ItemFactory::CombineItems(sword, stones, 1, 1);
  ASSERT_EQ(fused.outcome, ItemFactory::Result::Outcome::Fused);
  EXPECT_EQ(fused.resultingItem->id, u"great_axe");

  Inventory* inventory = Inventory::singleton();
  Item* stone = ItemFactory::MakeItemWithLevel(u"fissure_stone", 2);
  ASSERT_NE(stone, nullptr);
  inventory->AddItem(stone, 1, false);
  const auto split = ItemFactory::SplitItem(ItemFactory::MakeItem(u"ki_crystal"), 1);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->itemA->id, u"crystal_powder");
  // Only the sum is checked, so 3 and 7 pass as well as 9 and 1.
  EXPECT_EQ(split->itemA_count + split->itemB_count, 10);

  auto* plain = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"sword"), 1, false));
  Item* shinyMade = ItemFactory::MakeItem(u"sword");
  // Marked before it is added, so that the inventory receives it already shiny.
  shinyMade->isShiny = true;
  inventory->AddItem(shinyMade, 1, false);
  // The comparison is by pointer: with -shiny in the description the result has to be the very
  // object AddItem returned for the plain sword.
  EXPECT_EQ(inventory->FindBestWeapon(u"sword -shiny", Inventory::TargetHand::LeftOrRight), plain);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedCraftingTest, AGoldenSetRevealsItsSkinsAndRewardWithoutAFlash) {
  AdditionalSettings::SetIsScreenFlash(false);
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  CosmeticController* cosmetics = CosmeticController::singleton();
  ASSERT_NE(cosmetics, nullptr);
  std::vector<std::u16string> ids;
  for (const auto& c : cosmetics->collections) ids.push_back(c.collectionId);
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"prismatic", u"glitch", u"golden", u"pulse"}));
  CosmeticController::Collection* golden = cosmetics->GetCollection(u"golden");
  ASSERT_TRUE(golden && !golden->sets.empty());
  for (const auto& entry : golden->sets.front().requirements)
    ASSERT_NE(cosmetics->MakeCosmeticAndAddToInventory(entry, *golden), nullptr);

  ASSERT_TRUE(RunUntil([this] { return state() == State::SequentialPopupRewards; }, 600));
  SequentialPopupManager* popups = SequentialPopupManager::singleton();
  std::set<CosmeticSetUI::State> seen;
  bool flashed = false;
  // The pop-up's ring closes in around each box being revealed and is hidden otherwise.
  float ringLargest = 0, ringSmallest = 100;
  bool ringOutOfTurn = false;
  // Plain frames rather than RunUntil, which would press Return as soon as the pop-up stood idle.
  // The 2400 frames are 40 seconds at 60 a second.
  for (int i = 0; i < 2400 && state() == State::SequentialPopupRewards; ++i) {
    Frame();
    if (CosmeticSetPopup* popup = popups->cosmeticSetPopup.get()) {
      seen.insert(popup->cosmeticSet.currentState);
      const GrowingRingSprite* ring = popup->cosmeticSet.growingRing.get();
      ASSERT_NE(ring, nullptr) << "the template gives the ring";
      const bool shown = ring->gameObject().activeInHierarchy();
      if (popup->cosmeticSet.currentState == CosmeticSetUI::State::ShrinkingCircle && shown) {
        ringLargest = std::max(ringLargest, ring->radius);
        ringSmallest = std::min(ringSmallest, ring->radius);
      }
      ringOutOfTurn = ringOutOfTurn || (shown && popup->cosmeticSet.currentState != CosmeticSetUI::State::ShrinkingCircle);
    }
    // Checked on each frame, pop-up or not, and before the break, so the frame that reaches Done
    // counts too.
    flashed = flashed || AllWhite(grid());
    if (seen.contains(CosmeticSetUI::State::Done)) break;
  }
  EXPECT_FALSE(flashed);
  EXPECT_FALSE(ringOutOfTurn);
  // With the start values 0 and 100 a ring that never showed fails here, as 0 is not greater than
  // 102.
  EXPECT_GT(ringLargest, ringSmallest + 2) << "the ring closes in";
  for (auto s : {CosmeticSetUI::State::ShrinkingCircle, CosmeticSetUI::State::FadeFromWhiteRequirement,
                 CosmeticSetUI::State::OrbitingReward, CosmeticSetUI::State::FadeFromWhiteReward,
                 CosmeticSetUI::State::Done})
    EXPECT_TRUE(seen.contains(s)) << static_cast<int>(s);
  EXPECT_TRUE(golden->GetOwnedCosmeticItemEntry(golden->sets.front().rewardId, ItemData::Element::Stone));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
