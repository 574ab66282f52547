// The merchants' shops: Show only from Hidden or Leaving, the slide-in's 20 tics, the free daily
// crystal, the midnight restock (held by a dialog, never in the remnant), the covers of a first
// day, the rolling balance, the lost chest's crystals, the narrow grid's shifts, the offer's
// badge, Escape and the back button, and the coin shop's back before the tavern's meeting.
#include <gtest/gtest.h>

#include "actors/Hero.h"
#include "content/screens/ContentComponents.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "shop/ShopController.h"
#include "shop/ShopStatics.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GemsonShopScreen.h"
#include "shop/screens/OfferShopSlot.h"
#include "shop/screens/RollingCount.h"
#include "shop/screens/ShopComponents.h"
#include "shop/screens/ShopHiddenSlot.h"
#include "shop/screens/ZoridFakeShopFTUE.h"
#include "shop/screens/ZoridShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"
#include "ui/DialogButton.h"
#include "ui/MultiSlotRow.h"
#include "ui/UiFixture.h"
#include "ui/screens/items/OpenTreasureDialog.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using S = MerchantShopScreen::State;

// Day 0 has three slots in two rows, day 1 only two, so the number of slots tells which layout is
// up. lost_treasure stands in no layout; the lost chest takes its price from it.
constexpr const char16_t* ZORID_SHOP =
    u"{id:zorid_shop,name:Z,layouts:[{id:mob_day0,entries:[[ki_crystal],[sword_e,axe_e]]},"
    u"{id:mob_day1,entries:[[ki_crystal],[axe_e]]}],entries:["
    u"{id:ki_crystal,itemId:ki_crystal,copies:1,baseCost:0,res:ki_crystal},"
    u"{id:sword_e,itemId:sword,copies:1,baseCost:2,res:ki_crystal},{id:axe_e,itemId:axe,copies:1,baseCost:3,"
    u"res:ki_crystal},"
    u"{id:lost_treasure,copies:1,baseCost:3,res:ki_crystal,treasures:[lost]}]}";

// Fixture for a merchant's screen inside a level. The screen reads its location from the level's
// quest and moves the level's camera, so both have to exist before the screen is made.
class MerchantShopTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    shoptest::ResetShopStatics();
    RegisterShopComponents();
    RegisterContentComponents();
    clock->SetLocalNow(DateTime::FromParts(2024, 3, 15, 10, 0));
    for (const char16_t* id : {u"sword", u"axe", u"ki_crystal", u"stone_gem"}) protos.AddPlain(id);
    inventory = Make<Inventory>("Inventory");
    ShopController::LoadShopFile(ZORID_SHOP);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    // The singleton points at a member of this fixture. TearDown takes it away again before the
    // member is destroyed.
    GameStates::SetSingleton(&states);
    EnterLocation(u"zorid_shop");
    shop = FromTemplate<ZoridShopScreen>("UI/Shops/ZoridShopScreen");
    Frame();
    // Starts the test with an empty list, without the messages from building the screens.
    errors.clear();
  }
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
    shoptest::ResetShopStatics();
  }
  // The id of the level's quest is the location. A new quest is put in each time, so a test can
  // move an open shop to the remnant in the middle of a visit.
  void EnterLocation(const char16_t* id) {
    auto quest = std::make_shared<Data::Quest>();
    quest->id = std::u16string(id);
    level->questData = quest;
  }
  void Tics(MerchantShopScreen& screen, int n) {
    for (int i = 0; i < n; ++i) screen.UpdateTic();
  }
  // Shown and slid in, browsing.
  void Open(MerchantShopScreen& screen) {
    // Works from Hidden or Leaving only, because Show does nothing in the other states. The
    // assertion ends just this helper, not the test that called it.
    screen.Show();
    Tics(screen, MerchantShopScreen::SLIDE_IN_TICS);
    ASSERT_EQ(screen.currentState, S::Normal);
  }
  // The slots of all rows in layout order, so index 0 is the crystal and index 1 the first entry
  // of the second row. A refill may replace them, which is why the tests ask again after a
  // purchase.
  std::vector<GateShopSlot*> Slots(MerchantShopScreen& screen) {
    std::vector<GateShopSlot*> out;
    for (const auto& row : screen.rows) {
      if (auto* r = dynamic_cast<MultiSlotRow*>(row.get())) {
        for (const auto& s : r->slots) out.push_back(dynamic_cast<GateShopSlot*>(s.get()));
      }
    }
    return out;
  }
  [[nodiscard]] int32_t Crystals() const {
    const Item* held = inventory->GetFirstItemWithId(u"ki_crystal");
    return held ? held->count : 0;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  Level* level = nullptr;
  GameStates states;
  ZoridShopScreen* shop = nullptr;
};

TEST_F(MerchantShopTest, ShowActsOnlyFromHiddenOrLeavingAndTheSlideInTakesTwentyTics) {
  ASSERT_NE(shop, nullptr);
  // An uncommon start, so the test can tell that Show remembered where the camera stood and did
  // not just assume 0.
  level->gameCamera().PositionX = 4;
  shop->Show();
  EXPECT_EQ(shop->currentState, S::SlideIn);
  EXPECT_EQ(shop->cameraStartX, 4);
  const GameCamera& camera = level->gameCamera();
  EXPECT_EQ(std::vector<float>({camera.lerpDestX, camera.lerpDestY, camera.lerpDestZ}),
            std::vector<float>({26, 0, 13}));
  // List and back button start 90 columns out on opposite sides and meet their places at 0.
  EXPECT_EQ(shop->containerSlideX, 90);
  EXPECT_EQ(shop->backButtonSlideX, -90);
  Tics(*shop, 19);
  EXPECT_EQ(shop->currentState, S::SlideIn);
  shop->UpdateTic();
  EXPECT_EQ(shop->currentState, S::Normal);
  EXPECT_EQ(shop->containerSlideX, 0);
  EXPECT_EQ(Slots(*shop).size(), 3u);

  for (const S s :
       {S::SlideIn, S::Normal, S::BuyConfirmation, S::OpeningTreasures, S::SlideOutRestock, S::SlideOut}) {
    // Each state is forced and the camera moved to 9. If Show acted, cameraStartX would turn to 9
    // and the shop state would be loaded anew.
    shop->SetState(s);
    const auto before = shop->shopState;
    level->gameCamera().PositionX = 9;
    shop->Show();
    EXPECT_EQ(shop->currentState, s) << static_cast<int>(s);
    EXPECT_EQ(shop->shopState, before) << "no reload";
    EXPECT_EQ(shop->cameraStartX, 4) << "no camera glide";
  }
  shop->SetState(S::Leaving);
  // Here Show does act, with the camera still at 9 from the loop. That is the place the glide back
  // aims for once the shop slides out.
  shop->Show();
  EXPECT_EQ(shop->currentState, S::SlideIn);
  shop->SetState(S::SlideOut);
  EXPECT_EQ(std::vector<float>({camera.lerpDestX, camera.lerpDestY, camera.lerpDestZ}),
            std::vector<float>({9, 0, 13}))
      << "the glide back";

  // A frame's slide: t = 8 x the frame's seconds, never past the target.
  struct Case {
    float seconds, expected;
  };
  // At 60 frames a second t = 8 / 60 = 0.133, and 90 - 90 x 0.133 = 78. An eighth of a second
  // gives t = 1 and lands on the target. A whole second would give 8 and is held at 1, so a long
  // frame cannot overshoot.
  for (const Case c : {Case{1.0f / 60, 78}, Case{0.125f, 0}, Case{1.0f, 0}}) {
    EXPECT_FLOAT_EQ(MerchantShopScreen::Slide(90, 0, c.seconds), c.expected) << c.seconds;
  }
}

TEST_F(MerchantShopTest, TheFreeCrystalGoesByItsIdOnceADayWithoutADialogAndItsSlotThenShowsSold) {
  int thanked = 0;
  shop->OnDailyCrystal.Subscribe([&] { ++thanked; });
  Open(*shop);
  // The crystal stands alone in the first row and is free, so its slot shows the word for free in
  // place of a price.
  GateShopSlot* slot = Slots(*shop)[0];
  ASSERT_EQ(slot->entry->id, u"ki_crystal");
  EXPECT_EQ(slot->costLabel.Value(), Te::xt(u"tid_shop_5_free"));
  // Whatever the price says, the crystal is the merchant's gift.
  slot->entry->baseCost = 7;
  // The price of 7 has no effect: the gift is chosen by the entry's id, the crystal is handed over
  // at once and the thanks are raised once.
  shop->HandleOnSlotPressed(slot);
  EXPECT_EQ(Crystals(), 1);
  EXPECT_EQ(thanked, 1);
  EXPECT_EQ(shop->currentState, S::Normal) << "no dialog";
  EXPECT_EQ(Slots(*shop)[0]->mode, GateShopSlot::Mode::Sold);
  Slots(*shop)[0]->UpdateTic();
  // No roll from 0 to 1 here, because the purchase refills the list and a refill jumps to the new
  // balance.
  EXPECT_EQ(shop->balance.shown, 1) << "a refill sets the balance at once";

  shop->HandleOnSlotPressed(Slots(*shop)[1]);
  EXPECT_EQ(shop->currentState, S::BuyConfirmation) << "every other entry is bought";
}

TEST_F(MerchantShopTest,
       AtMidnightTheShopSlidesOutAndBackWithNewStockButWaitsForADialogAndNeverInTheRemnant) {
  Open(*shop);
  EXPECT_TRUE(shop->showHiddenSlotCovers) << "the shop's first day";
  // The dialog is opened before midnight, so the restock falls due while it is up.
  shop->HandleOnSlotPressed(Slots(*shop)[1]);
  ASSERT_EQ(shop->currentState, S::BuyConfirmation);
  clock->SetLocalNow(DateTime::FromParts(2024, 3, 16, 0, 0, 1));
  // Longer than a slide out and a good part of a slide in, so a restock that ignored the dialog
  // would show here.
  Tics(*shop, 30);
  EXPECT_EQ(shop->currentState, S::BuyConfirmation) << "a countdown at 0 under a dialog waits";
  // Closes the dialog by hand. The waiting restock begins on the very next tic, without a stop in
  // Normal.
  shop->buyConfirmationDialog->SetState(DialogNineSlice::State::Disabled);
  shop->UpdateTic();
  EXPECT_EQ(shop->currentState, S::SlideOutRestock);
  // Sliding out takes 12 tics: after 11 the shop is still going, on the 12th the new stock is in
  // and it slides back.
  Tics(*shop, 11);
  EXPECT_EQ(shop->currentState, S::SlideOutRestock);
  shop->UpdateTic();
  EXPECT_EQ(shop->currentState, S::SlideIn);
  EXPECT_GE(shop->shopState->totalDaysOpen, 1);
  EXPECT_FALSE(shop->showHiddenSlotCovers) << "no covers follow a restock";
  // Three slots before, two now, so the second layout is up.
  EXPECT_EQ(Slots(*shop).size(), 2u) << "the next day's layout";
  Tics(*shop, 20);
  EXPECT_EQ(shop->currentState, S::Normal);

  EnterLocation(u"zorid_shop_rem5");
  // A second midnight passes in the remnant. 100 tics would be enough for the whole way out and
  // back, yet the state does not move.
  clock->SetLocalNow(DateTime::FromParts(2024, 3, 17, 0, 0, 1));
  Tics(*shop, 100);
  EXPECT_EQ(shop->currentState, S::Normal) << "the remnant never restocks by itself";
}

TEST_F(MerchantShopTest, CoversOpenTwentyTicsApartOnAFirstDayUntilThePlayerFirstLeaves) {
  Open(*shop);
  std::vector<int32_t> delays;
  // Five covers, each 20 tics after the one before. Even the first, with a delay of 0, counts as
  // delayed until a tic has run.
  for (const auto& cover : shop->hiddenSlotCovers) {
    ASSERT_TRUE(cover);
    delays.push_back(cover->delayDuration);
    EXPECT_TRUE(cover->IsDelayed());
  }
  EXPECT_EQ(delays, (std::vector<int32_t>{0, 20, 40, 60, 80}));
  shop->UpdateTic();
  EXPECT_EQ(shop->hiddenSlotCovers[0]->currentHiddenSlotState, ShopHiddenSlot::HiddenSlotState::Open);
  EXPECT_TRUE(shop->hiddenSlotCovers[1]->IsDelayed());
  // With the tic above this makes 21, just past the second cover's delay of 20.
  Tics(*shop, 20);
  EXPECT_EQ(shop->hiddenSlotCovers[1]->currentHiddenSlotState, ShopHiddenSlot::HiddenSlotState::Open);

  // Leaving is what ends the first visit of the day. The clock has not moved, so the missing
  // covers below come from firstTimeToday alone.
  shop->HandleBackPressed();
  EXPECT_EQ(shop->currentState, S::Leaving);
  EXPECT_FALSE(shop->firstTimeToday);
  shop->Show();
  EXPECT_FALSE(shop->showHiddenSlotCovers) << "the same day's second visit";
}

TEST_F(MerchantShopTest, EscapeLeavesOnlyWhileBrowsingAndTheBackButtonEndsTheVisit) {
  int done = 0;
  shop->OnShopDone.Subscribe([&] { ++done; });
  // No tics follow, so the shop is still sliding in when Escape is pressed. That press is dropped
  // and not kept for later: done is still 0 until the second one.
  shop->Show();
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(shop->currentState, S::SlideIn) << "Escape counts only in Normal";
  Tics(*shop, 20);
  ASSERT_EQ(shop->currentState, S::Normal);
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(shop->currentState, S::Leaving);

  EnterLocation(u"zorid_shop_rem5");
  // The shop is in Leaving from the first visit, so it can be shown again. In the remnant the back
  // button leads to SlideOut and raises OnShopDone just the same.
  Open(*shop);
  shop->HandleBackPressed();
  EXPECT_EQ(shop->currentState, S::SlideOut) << "the remnant goes on";
  EXPECT_EQ(done, 2);
}

TEST_F(MerchantShopTest, TheBalanceRollsUpByHundredsTensAndOnesAndDownByOnes) {
  struct Case {
    int32_t from, to;
    std::vector<std::pair<int32_t, int>> steps;  // step size, how many tics
  };
  // The step depends on what is left: hundreds above 1000, tens above 100, then ones. From 0 to
  // 5000 that is 40 x 100 = 4000, 90 x 10 = 900 and 100 x 1. Exactly 100 left already goes by
  // ones, and downwards each step is one.
  const std::vector<Case> cases = {
      {0, 5000, {{100, 40}, {10, 90}, {1, 100}}},
      {0, 100, {{1, 100}}},
      {20, 0, {{-1, 20}}},
  };
  for (const Case& c : cases) {
    RollingCount count;
    // The first Set jumps to the start, the second only sets the target for Tic to roll to.
    count.Set(c.from, false);
    count.Set(c.to, true);
    std::vector<std::pair<int32_t, int>> seen;
    for (int t = 0; t < 10000 && count.shown != count.target; ++t) {
      const int32_t before = count.shown;
      count.Tic();
      const int32_t step = count.shown - before;
      // Collects equal steps in a row into one pair, so the list shows each change of pace and how
      // long it lasted. The limit on t ends a count that would not arrive.
      if (seen.empty() || seen.back().first != step) seen.emplace_back(step, 0);
      ++seen.back().second;
    }
    EXPECT_EQ(seen, c.steps) << c.from << " to " << c.to;
  }
  Item* crystals = ItemFactory::MakeItem(u"ki_crystal");
  ASSERT_NE(crystals, nullptr);
  (void)inventory->AddItem(crystals, 5000, false);
  // The 5000 crystals were there before the shop was shown, so the label has the full balance at
  // once, with its separator, and does not roll.
  shop->Show();
  EXPECT_EQ(shop->balanceLabel.Value(), u"\u2666 5,000");
}

// Chests by id, each its own object, and the order they were asked for.
class RecordingTreasures : public TreasureFactory {
 public:
  std::vector<std::u16string> made;
  // Notes the id and gives back an empty chest with it. The possible elements and the preset items
  // are ignored, because the test asks only which chests were wanted and in what order.
  TreasureItem* MakeTreasureItem(std::u16string_view, std::u16string_view treasureId,
                                 const std::vector<ItemData::Element>&,
                                 const std::optional<std::vector<Data::ItemInTreasure>>&) override {
    made.emplace_back(treasureId);
    auto* chest = engine::World::Get().CreateGameObject("Chest")->AddComponent<TreasureItem>();
    chest->id = std::u16string(treasureId);
    return chest;
  }
  std::vector<ItemData::Element> MakeListOfPossibleElements() const override { return {}; }
};

TEST_F(MerchantShopTest, ChestsBoughtTogetherOpenOneAVisitInTheOrderBoughtWithARefillBetween) {
  auto* treasures = Make<RecordingTreasures>("Treasures");
  Open(*shop);
  // Any entry that opens the dialog will do. The chests come from the event raised below and not
  // from this sword.
  shop->HandleOnSlotPressed(Slots(*shop)[1]);
  ASSERT_EQ(shop->currentState, S::BuyConfirmation);
  for (const char16_t* id : {u"treasure_1", u"lost", u"treasure_3"})
    shop->buyConfirmationDialog->OnTreasuresPurchased.Raise(id);
  // With the dialog closed the screen returns to Normal on the next tic, and only from there does
  // it take a chest from the queue.
  shop->buyConfirmationDialog->SetState(DialogNineSlice::State::Disabled);
  std::vector<S> states;
  // Two tics for each of three chests: one to be back in Normal, where the list is refilled, and
  // one to open the next. Opening them all in one go would lose the Normal states between.
  for (int t = 0; t < 6; ++t) {
    shop->UpdateTic();
    states.push_back(shop->currentState);
    // Closes each chest's dialog as soon as it is up, so the tic after it finds the opening
    // finished.
    if (shop->currentState == S::OpeningTreasures)
      shop->openTreasureDialog->SetState(DialogNineSlice::State::Disabled);
  }
  EXPECT_EQ(treasures->made, (std::vector<std::u16string>{u"treasure_1", u"lost", u"treasure_3"}))
      << "a lost chest too";
  EXPECT_EQ(states, (std::vector<S>{S::Normal, S::OpeningTreasures, S::Normal, S::OpeningTreasures, S::Normal,
                                    S::OpeningTreasures}));
  EXPECT_TRUE(ShopController::treasuresToOpen.empty());
}

TEST_F(MerchantShopTest, GemsBoughtFromTheCoinShopUnlockTheWorkstationsNextStep) {
  // The quests have to be loaded before the coin shop is made, since the screen comes up already
  // listening for the unlock.
  auto* quests = Make<QuestController>("Quests");
  Frame();
  quests->LoadQuestData(
      u"{quests:[{id:upgrade_workstation_P2},{id:adorn,requiredQuests:[upgrade_workstation_P2]}]}",
      u"{quests:[]}", {});
  auto* gemson = FromTemplate<GemsonShopScreen>("UI/Shops/GemsonShopScreen");
  ASSERT_NE(gemson, nullptr);
  EXPECT_TRUE(gemson->isListeningForAdornWorkstationUnlock);
  // Both items are built by hand and handed to the handler directly. isSmallGem is what makes a
  // gem count; the second item does not set it.
  auto* gem = Make<Item>("Gem");
  gem->id = u"stone_gem";
  gem->isSmallGem = true;
  auto* stone = Make<Item>("Stone");
  stone->id = u"sword";
  gemson->HandleItemGained(stone, 1);
  EXPECT_FALSE(quests->IsAvailable(u"upgrade_workstation_P2")) << "only gems count";
  gemson->HandleItemGained(gem, 1);
  EXPECT_TRUE(quests->IsAvailable(u"upgrade_workstation_P2"));
  EXPECT_FALSE(gemson->isListeningForAdornWorkstationUnlock) << "the step is open and not done yet";
  // Completing the first step meets the requirement of adorn. After one more gem the next step is
  // available, and the screen does not start listening again.
  quests->MarkAsCompleted(*quests->GetQuestById(u"upgrade_workstation_P2"));
  gemson->HandleItemGained(gem, 1);
  EXPECT_TRUE(quests->IsAvailable(u"adorn"));
  EXPECT_FALSE(gemson->isListeningForAdornWorkstationUnlock);
}

TEST_F(MerchantShopTest, ALostChestsCrystalsFollowItsPriceAndNeverRangeBelowOne) {
  const std::shared_ptr<ShopData> data = ShopController::GetShopById(u"zorid_shop");
  ASSERT_TRUE(data);
  struct Case {
    int32_t baseCost;
    const char16_t* firstId;
    int32_t min, max;
  };
  // The range is the price plus and minus five, with 1 as the floor: 30 gives 25 to 35, 3 gives 1
  // to 8 where 3 - 5 would be -2, and 0 gives 1 to 5. A chest that starts with something other
  // than crystals keeps its 2 to 4.
  for (const Case c : {Case{30, u"ki_crystal", 25, 35}, Case{3, u"ki_crystal", 1, 8},
                       Case{0, u"ki_crystal", 1, 5}, Case{30, u"sword", 2, 4}}) {
    data->entriesDict.at(u"lost_treasure")->baseCost = c.baseCost;
    auto* chest = Make<TreasureItem>("Chest");
    Data::ItemInTreasure first;
    first.id = std::u16string(c.firstId);
    // A rolled range that none of the fitted cases gives, so an untouched chest can be told from a
    // fitted one.
    first.countMin = 2;
    first.countMax = 4;
    chest->itemsInTreasure = std::vector<Data::ItemInTreasure>{first};
    MerchantShopScreen::FitLostChestCrystals(*chest, *data);
    EXPECT_EQ(chest->itemsInTreasure->front().countMin, c.min) << c.baseCost;
    EXPECT_EQ(chest->itemsInTreasure->front().countMax, c.max) << c.baseCost;
  }
  // Without the lost chest's entry the rolled range stays.
  data->entriesDict.erase(u"lost_treasure");
  // With the entry gone there is no price to follow, so the minimum of 2 has to come through
  // unchanged.
  auto* chest = Make<TreasureItem>("Chest");
  Data::ItemInTreasure first;
  first.id = u"ki_crystal";
  first.countMin = 2;
  chest->itemsInTreasure = std::vector<Data::ItemInTreasure>{first};
  MerchantShopScreen::FitLostChestCrystals(*chest, *data);
  EXPECT_EQ(chest->itemsInTreasure->front().countMin, 2);
}

TEST_F(MerchantShopTest, BelowSixtyColumnsTheListMovesLeftAndTheBackButtonAndTextsRight) {
  Open(*shop);
  struct Drawn {
    int list, back;
  };
  // Draws at a given width and measures both parts from the middle column. The middles differ, 30
  // at 60 columns and 29 at 59, and taking them out leaves only the extra shift of the narrow
  // grid.
  auto drawAt = [&](int columns) {
    r->width = columns;
    r->Clear();
    shop->Draw(*r, columns / 2, 0);
    return Drawn{shop->scrollContainer->lastContainerDrawX() - columns / 2,
                 shop->backButton->lastDrawnX() - columns / 2};
  };
  shop->restockHeader.SetValue(u"NEW");
  const Drawn wide = drawAt(60);
  const Drawn narrow = drawAt(59);
  EXPECT_EQ(narrow.list, wide.list - 1);
  EXPECT_EQ(narrow.back, wide.back + 1);
  // The restock texts stand two columns right of where they would.
  const int textX = 59 / 2 + 2 + shop->restockHeader.PositionX;
  // Read from the grid itself, three rows above the bottom. The narrow draw was the last one, so
  // its middle is 59 / 2 = 29.
  EXPECT_EQ(Cells(textX, r->height - 3, 3), "NEW");
}

TEST_F(MerchantShopTest, TheOffersBadgeSaysWhatItSavesOnGreenAndAFreeBaseCostShowsNone) {
  auto* offer = FromTemplate<SpecialOfferShopSlot>("UI/Shops/OfferShopSlot");
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(ColorConstants::Equal(offer->percentOffLabel.backgroundColor,
                                    engine::Color{76.0f / 255, 107.0f / 255, 34.0f / 255, 1}));
  struct Case {
    int32_t base, sale;
    const char16_t* badge;
  };
  // Taken before any content is set. The cost label is placed from here, so a position read later
  // would depend on the case before.
  const int badgeX = offer->percentOffLabel.PositionX;
  // The saving is a share of the base cost: 3 of 10 is 30%, 1 of 3 is 33.3 and shows as 33. A base
  // cost of 0 has no share to work out, so the badge stays empty.
  for (const Case c : {Case{10, 7, u" -30% "}, Case{3, 2, u" -33% "}, Case{0, 4, u""}}) {
    auto entry = std::make_shared<ShopData::SpecialOffer>();
    entry->id = u"sword_e";
    entry->itemId = u"sword";
    entry->baseCost = c.base;
    entry->saleCost = c.sale;
    entry->copies = 1;
    entry->resourceCostOverride = u"ki_crystal";
    offer->SetContent(entry);
    EXPECT_EQ(offer->percentOffLabel.Value(), c.badge) << c.base;
    // The price stands one column behind the badge: " -30% " has six characters, so it moves seven
    // columns. Without a badge it takes the badge's own place.
    const int shift = offer->percentOffLabel.Length() > 0 ? offer->percentOffLabel.Length() + 1 : 0;
    EXPECT_EQ(offer->costLabel.PositionX, badgeX + shift) << c.base;
    EXPECT_NE(offer->costLabel.Value().find(Utils::FormatNumber(c.sale)), std::u16string::npos) << c.base;
  }
  // A coin offer is priced in coins: the crystal glyph would tell the player the wrong currency.
  auto coins = std::make_shared<ShopData::SpecialOffer>();
  coins->itemId = u"sword";
  coins->baseCost = 10;
  coins->saleCost = 8;
  coins->copies = 1;
  coins->resourceCostOverride = u"Coin";
  offer->SetContent(coins);
  EXPECT_EQ(offer->costLabel.Value().find(u"\u2666"), std::u16string::npos)
      << engine::Utf16ToUtf8(offer->costLabel.Value());
  EXPECT_NE(offer->costLabel.Value().find(u"8"), std::u16string::npos);
}

TEST_F(MerchantShopTest, TheMockSlidesInOnceTickedAndDrawsItsGiftWithThreeCoveredFramesSharingBorders) {
  std::string error;
  // The template is written here so that slot and frame are both exactly 10 x 5, which the corner
  // positions below rely on. The two fields are joined to the children by name.
  const auto t = engine::Templates::Parse(
      u"{type:ZoridFakeShopFTUE,crystalSlot:Slot,hiddenSlot:Frame,children:["
      u"{name:Slot,type:ZoridShopSlot,Width:10,Height:5},{name:Frame,type:DialogNineSlice,Width:10,Height:5}]"
      u"}",
      "mock", error);
  ASSERT_TRUE(t) << error;
  engine::GameObject* made = engine::Templates::Instantiate(*t);
  auto* mock = made ? made->GetComponent<ZoridFakeShopFTUE>() : nullptr;
  ASSERT_NE(mock, nullptr);
  Frame();
  // Drawing alone must not start the slide, even after a frame has passed. The first tic makes the
  // mock active, and only drawing after that moves it.
  mock->Draw(*r, 20, 5);
  EXPECT_EQ(mock->slideX, 90) << "still until it is first ticked";
  mock->UpdateTic();
  EXPECT_TRUE(mock->isActive);
  Frame();
  mock->Draw(*r, 20, 5);
  EXPECT_LT(mock->slideX, 90);
  // Puts the slide at its end, so the corners can be checked at fixed cells. The second panel
  // starts at 20 + 9 = 29 and ends at 38, because neighbours share a column. At the top, column 29
  // shows the gift slot's right corner, as that slot is drawn last.
  mock->slideX = 0;
  r->Clear();
  mock->Draw(*r, 20, 5);
  // A block of four 10 x 5 panels sharing their borders, 19 by 9 cells, the gift's slot drawn
  // last at the top left and each later frame over the one before.
  EXPECT_EQ(Cells(20, 5, 1) + Cells(29, 5, 1) + Cells(38, 5, 1), "\u250c\u2510\u2510");
  // The lower panels start at row 5 + 4 = 9 and end at 13. Column 29 shows a left corner here: the
  // frame on the right was drawn after the one on the left and covers its corner.
  EXPECT_EQ(Cells(20, 13, 1) + Cells(29, 13, 1) + Cells(38, 13, 1), "\u2514\u2514\u2518");
}

TEST_F(MerchantShopTest, TheCoinShopsBackBeforeTheTavernsMeetingLeavesItHiddenForTheNextVisit) {
  auto* gemson = FromTemplate<GemsonShopScreen>("UI/Shops/GemsonShopScreen");
  ASSERT_NE(gemson, nullptr);
  Frame();
  EnterLocation(u"gemson_shop");
  struct Case {
    bool met;
    S after;
  };
  // The same visit with and without the meeting. Either end state lets Show act again, so the
  // second round can open the shop that the first one left Hidden.
  for (const Case c : {Case{false, S::Hidden}, Case{true, S::Leaving}}) {
    ProgressFlags::SetFlag(u"dunb_intro", c.met);
    Open(*gemson);
    gemson->HandleBackPressed();
    EXPECT_EQ(gemson->currentState, c.after) << c.met;
  }
}

}  // namespace
}  // namespace glyphrun
