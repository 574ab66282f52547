// The gate shop screen: a "lost" chest in the queue does not hold back what was paid for, the
// watch-to-earn hour, replacements in the rows, the opening scene of a first and a later
// visit, the loyal-customer scene once, the reward that waits for two purchases, the money bar
// and the side bundle slot on a narrow grid.
#include <gtest/gtest.h>

#include "content/screens/ContentComponents.h"
#include "engine/PreferenceStore.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "shop/ShopController.h"
#include "shop/ShopStatics.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GateShopScreen.h"
#include "shop/screens/GateShopSlot.h"
#include "shop/screens/LimitedTimeBundleConfirmationDialog.h"
#include "shop/screens/LimitedTimeBundleSlot.h"
#include "shop/screens/ShopComponents.h"
#include "ui/MultiSlotRow.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using S = GateShopScreen::State;

// Fixture for one gate shop screen over a two-entry shop. The controller keeps its shops, queues
// and visit flags in statics, so they are reset both before and after each test; otherwise one
// test's purchases would show up in the next.
class GateShopScreenTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    shoptest::ResetShopStatics();
    RegisterShopComponents();
    RegisterContentComponents();
    clock->SetLocalNow(DateTime::FromParts(2024, 3, 15, 10, 0));
    for (const char16_t* id : {u"sword", u"axe", u"craft_book", u"ki"}) protos.AddPlain(id);
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    // The single layout puts watch_to_earn in slot 0 and sword_e in slot 1. axe_e is listed as an
    // entry but not in the layout, so it can reach a row only as the replacement for sword_e.
    ShopController::LoadShopFile(
        u"{id:mushroom_shop,name:Shop,layouts:[{id:mob_day0,entries:[[watch_to_earn,sword_e]]}],entries:["
        u"{id:watch_to_earn,copies:1,kiReward:100,iconId:Sprites/Icons/ki_crystal_counter},"
        u"{id:sword_e,itemId:sword,copies:1,baseCost:5,replaceWith:axe_e},{id:axe_e,itemId:axe,copies:2,baseCost:5}]}");
    ShopController::DEBUG_FORCE_LAYOUT_NUMBER = 0;
    // Skips the opening scene, so that Open ends in Normal. The intro test sets this back to false
    // before it opens.
    ShopController::hasSeenShopkeeper = true;
    screen = FromTemplate<GateShopScreen>("UI/Screens/GateShop");
    Frame();
  }
  void TearDown() override {
    UiTest::TearDown();
    shoptest::ResetShopStatics();
  }
  // One whole visit: the shop is chosen, the screen activated, then one tic lets it settle on its
  // state. It may be called again on the same screen for a later visit.
  void Open() {
    screen->Setup(u"mushroom_shop");
    screen->Activate();
    Tic();
  }
  void Tic() {
    screen->UpdateTic();
    screen->Draw(*r, 0, 0);
  }
  // Flattens the rows into one list in layout order and skips rows of other kinds. A slot of
  // another type would leave a nullptr in its place, so the indexes still match the layout.
  std::vector<GateShopSlot*> Slots() {
    std::vector<GateShopSlot*> out;
    for (const auto& row : screen->rows) {
      if (auto* r = dynamic_cast<MultiSlotRow*>(row.get())) {
        for (const auto& s : r->slots) out.push_back(dynamic_cast<GateShopSlot*>(s.get()));
      }
    }
    return out;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  GateShopScreen* screen = nullptr;
};

TEST_F(GateShopScreenTest, AQueuedLostChestIsPassedOverAndTheItemsPaidForAreStillHandedOver) {
  ASSERT_NE(screen, nullptr);
  Open();
  ASSERT_EQ(screen->currentState, S::Normal);
  // Both queues are filled before the same tic. If the chest held up the queue, the sword would
  // still be waiting after it.
  ShopController::treasuresToOpen = {u"lost"};
  ShopController::itemsToGrant.emplace_back(ItemFactory::MakeItem(u"sword"));
  Tic();
  EXPECT_NE(inventory->GetFirstItemWithId(u"sword"), nullptr) << "the bundle's item reached the inventory";
  EXPECT_EQ(ShopController::treasuresToOpen, std::vector<std::u16string>{u"lost"}) << "the crystal shop opens it";
  EXPECT_TRUE(ShopController::itemsToGrant.empty());
}

TEST_F(GateShopScreenTest, WatchToEarnComesBackAnHourLaterAndASoldOutEntryShowsItsReplacement) {
  Open();
  std::vector<GateShopSlot*> slots = Slots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_TRUE(slots[0]->isWatchToEarn);
  screen->HandleOnSlotPressed(slots[0]);
  // The slots are read again through the rows, so the check does not depend on the pointer taken
  // before the press.
  EXPECT_EQ(Slots()[0]->mode, GateShopSlot::Mode::Sold);
  struct Case {
    int minutes;
    GateShopSlot::Mode mode;
  };
  // The two sides of the limit, counted from the press at 10:00: at 10:59 the entry is still sold,
  // at 11:00 it is back.
  for (const Case c : {Case{59, GateShopSlot::Mode::Sold}, Case{60, GateShopSlot::Mode::Normal}}) {
    clock->SetLocalNow(DateTime::FromParts(2024, 3, 15, 10, 0).AddMinutes(c.minutes));
    screen->UpdateContents();
    EXPECT_EQ(Slots()[0]->mode, c.mode) << c.minutes;
  }
  // The reward waits for a tic without other hand-overs.
  Tic();
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 100);

  // sword_e has one copy, so a count of 1 sells it out without going through the dialog. The
  // refill then has to follow replaceWith to axe_e.
  ShopController::GetShopState(u"mushroom_shop")->fullEntries[1]->amountPurchased = 1;
  screen->UpdateContents();
  ASSERT_TRUE(Slots()[1]->entry);
  EXPECT_EQ(Slots()[1]->entry->id, u"axe_e");
}

TEST_F(GateShopScreenTest, TheFirstVisitPlaysTheIntroAndTheLoyalSceneComesOnceForAFirstSellOut) {
  ShopController::hasSeenShopkeeper = false;
  Open();
  EXPECT_EQ(screen->currentState, S::ShopKeeperIntro);
  EXPECT_FALSE(screen->ShouldShowMoneyHUD()) << "no money bar in a scene";
  // Ends the scene by hand. The screen notices DoneIntro on its next tic, and only then records
  // the visit and goes to Normal.
  screen->shopKeeper->SetState(ShopKeeper::State::DoneIntro);
  Tic();
  EXPECT_TRUE(ShopController::hasSeenShopkeeper);
  EXPECT_EQ(screen->currentState, S::Normal);
  Open();
  EXPECT_EQ(screen->currentState, S::Normal) << "a later visit opens without a scene";

  // Sold out through the dialog: the loyal scene, then never again.
  auto* dialog = screen->buyConfirmationDialog.get();
  ASSERT_NE(dialog, nullptr);
  // Both rounds do exactly the same; only the shop_keeper_loyal flag left by the first makes the
  // second end in Normal.
  for (int visit = 0; visit < 2; ++visit) {
    screen->HandleOnSlotPressed(Slots()[1]);
    EXPECT_EQ(screen->currentState, S::BuyConfirmation);
    EXPECT_TRUE(screen->ShouldShowMoneyHUD());
    // Sets what a sell-out leaves behind: the flag on the dialog and the closed state. The screen
    // reads both on the following tic.
    dialog->soldOut = true;
    dialog->SetState(DialogNineSlice::State::Disabled);
    Tic();
    EXPECT_EQ(screen->currentState, visit == 0 ? S::ShopKeeperLoyalCustomer : S::Normal) << visit;
    screen->SetState(S::Normal);
  }
  EXPECT_TRUE(ProgressFlags::GetFlag(u"shop_keeper_loyal"));
}

TEST_F(GateShopScreenTest, TheRewardWaitsForTwoPurchasesWithoutTheCraftBook) {
  struct Case {
    int32_t purchases;
    bool holdsBook;
    bool pending;
  };
  // Two purchases are needed and the book must be missing: one purchase is too few, two are
  // enough, and two with the book held give nothing. The book stays in the inventory once added,
  // so its case has to come last.
  for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
    ShopController::totalPurchases = c.purchases;
    if (c.holdsBook && !inventory->GetFirstItemWithId(u"craft_book")) inventory->AddItem(ItemFactory::MakeItem(u"craft_book"), 1, false);
    EXPECT_EQ(GateShopScreen::IsRewardPending(), c.pending) << c.purchases << " " << c.holdsBook;
  }
}

TEST_F(GateShopScreenTest, ANarrowGridCentresTheRowsAloneAndHidesTheSideBundleSlot) {
  Open();
  auto* slot = FromTemplate<LimitedTimeBundleSlot>(LimitedTimeBundleFactory::PrefabPath("AdaptiveBundleSlot"));
  auto* dialog = FromTemplate<LimitedTimeBundleConfirmationDialog>(
      LimitedTimeBundleFactory::PrefabPath("AdaptiveBundleConfirmationDialog"));
  // The test shop has no bundle, so slot and dialog are put into the screen's handles directly.
  screen->limitedTimeBundleSlot = engine::Handle<LimitedTimeBundleSlot>(slot);
  screen->limitedTimeBundleConfirmationDialog = engine::Handle<LimitedTimeBundleConfirmationDialog>(dialog);
  const int container = screen->scrollContainer->Width;
  struct Case {
    int width;
    bool side;
  };
  // 92 columns hold the list and the side slot. The second width is four columns less than the two
  // together, so the slot has to go.
  for (const Case c : {Case{92, true}, Case{container + slot->Width - 4, false}}) {
    r->width = c.width;
    screen->Draw(*r, 0, 0);
    EXPECT_EQ(screen->drewLimitedTimeSlot, c.side) << c.width;
    const int rowsAlone = (c.width - container) / 2;
    // List and slot count as one block of container + slot - 1 columns. With a container of 50 and
    // a slot of 21, 92 columns would give (92 - 50 - 21 + 1) / 2 = 11, against (92 - 50) / 2 = 21
    // for the rows alone.
    const int withSide = (c.width - container - slot->Width + 1) / 2;
    EXPECT_EQ(static_cast<int>(screen->f_containerTargetX), c.side ? withSide : rowsAlone) << c.width;
  }
  r->width = 92;
}

}  // namespace
}  // namespace glyphrun
