// The seasonal shops: their counters' steps, an empty holding, the crystal counter hidden under
// a bundle dialog, and the seasonal slot's fitting of a long name and its crystal price.
#include <gtest/gtest.h>

#include "content/screens/ContentComponents.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "shop/ShopStatics.h"
#include "shop/screens/HalloweenShopSlot.h"
#include "shop/screens/SeasonalShopScreen.h"
#include "shop/screens/ShopComponents.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

// Checks the seasonal shop's counter steps, its drawn crystal count and its slot layout against a
// one-entry shop selling candy for 3. SetUp clears the shop statics before it registers the
// components, prototypes, inventory and shop that the screen and slot tests look up. Controller
// state is static and would outlive a test, so TearDown clears it again. The counter test calls
// Step directly and needs none of the shop data.
class SeasonalShopTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    shoptest::ResetShopStatics();
    RegisterShopComponents();
    RegisterContentComponents();
    for (const char16_t* id : {u"candy", u"ki_crystal"}) protos.AddPlain(id);
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    ShopController::LoadShopFile(u"{id:halloween_shop,layouts:[{id:mob_day0,entries:[[c]]}],entries:[{id:c,itemId:candy,copies:1,baseCost:3,res:candy}]}");
    ShopController::hasSeenShopkeeper = true;
  }
  void TearDown() override {
    UiTest::TearDown();
    shoptest::ResetShopStatics();
  }
  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
};

TEST_F(SeasonalShopTest, CountersStepDownByOneAndUpByHundredsTensAndOnes) {
  struct Case {
    int32_t from, to, tics;
  };
  // 1,500 up: 5 tics of 100 (to 1,000 short), 90 of 10 (to 100 short), 100 of 1.
  for (const Case c : {Case{350, 0, 350}, Case{0, 1500, 195}, Case{0, 100, 100}, Case{0, 101, 92}}) {
    int32_t shown = c.from;
    int tics = 0;
    // The cap ends the loop if a step makes no progress, so a stuck counter fails on the tic count
    // instead of hanging.
    while (shown != c.to && tics < 10000) {
      const int32_t next = SeasonalShopScreen::Step(shown, c.to);
      EXPECT_TRUE(c.to > c.from ? next <= c.to : next >= c.to) << "never past the target";
      shown = next;
      ++tics;
    }
    // From 0 to 101, one tic of 10 leaves a gap of 91 for single tics, 92 in all; a gap of exactly
    // 100 goes by ones throughout.
    EXPECT_EQ(tics, c.tics) << c.from << " to " << c.to;
  }
}

TEST_F(SeasonalShopTest, TheCountersReadTheHoldingsAndTheCrystalsHideUnderABundleDialog) {
  auto* screen = FromTemplate<HalloweenShopScreen>("UI/Screens/HalloweenShop");
  ASSERT_NE(screen, nullptr);
  Frame();
  screen->Setup(u"halloween_shop");
  screen->Activate();
  EXPECT_EQ(screen->currencyCountLabel.Value(), u">o< 0");
  EXPECT_FALSE(screen->ShouldShowMoneyHUD());
  inventory->AddItem(ItemFactory::MakeItem(u"ki_crystal"), 1500, false);
  screen->UpdateCrystalCount(true);
  screen->UpdateTic();
  // The label shows the counter's moving value, not the holding: one tic toward 1,500 adds 100.
  EXPECT_EQ(screen->crystalCountLabel.Value(), u"\u2666 100");
  const int column = r->width / 2 + 13;
  for (const auto state : {GateShopScreen::State::Normal, GateShopScreen::State::LimitedTimeBuyConfirmation}) {
    screen->SetState(state);
    // Clearing first keeps the crystal drawn in the Normal pass from being read again under the
    // dialog.
    r->Clear();
    screen->Draw(*r, 0, 0);
    EXPECT_EQ(Glyph(column, 0) == 0x2666 || Glyph(column, 0) != ' ', state == GateShopScreen::State::Normal)
        << static_cast<int>(state);
  }
}

TEST_F(SeasonalShopTest, ALongNameMovesTheSlotsLabelsLeftAndThePriceIsInCrystals) {
  auto* slot = FromTemplate<HalloweenShopSlot>("UI/Shops/HalloweenShopSlot");
  ASSERT_NE(slot, nullptr);
  slot->preferredNameWidth = 10;
  const int x = slot->nameInitialX;
  struct Case {
    const char16_t* title;
    int shift;
  };
  // One slot takes all three titles in turn, and each shift counts from the initial position, not
  // from the last one. With a preferred width of 10, 11 characters move the labels by 1 and 12 by
  // 2.
  for (const Case c : {Case{u"Short", 0}, Case{u"Elevenchars", 1}, Case{u"Twelve chars", 2}}) {
    slot->SetContent(ShopData::Entry::FromString(u"{id:c,itemId:candy,copies:1,baseCost:3,title:" + std::u16string(c.title) + u"}"));
    EXPECT_EQ(slot->nameLabel2.PositionX, x - c.shift) << engine::Utf16ToUtf8(c.title);
    EXPECT_EQ(slot->costLabel.PositionX, x - c.shift);
    // The icon moves by half the labels' shift, rounded down: 0, 0 and 1 here.
    EXPECT_EQ(slot->iconPosX, slot->iconInitialX - (c.shift == 2 ? 1 : 0));
  }
  EXPECT_EQ(slot->costLabel.Value(), u"\u2666 3");
}

}  // namespace
}  // namespace glyphrun
