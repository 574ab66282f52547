// The shop slot (counts, watch-to-earn ki, sold states, title lines, the cost colour) and the
// buy dialog (payment with crystals, the hidden buy button, buy all, lost items, the blink,
// buying only while idle, the purchase count).
#include <gtest/gtest.h>

#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemComponents.h"
#include "items/ItemTestSupport.h"
#include "persistence/progress/XPController.h"
#include "shop/ShopController.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GateShopSlot.h"
#include "shop/ShopStatics.h"
#include "shop/screens/ShopComponents.h"
#include "ui/DialogButton.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using Dialog = GateShopBuyConfirmationDialog;

// Fixture for a single slot and a single buy dialog without the shop screen around them. Entries
// are parsed from short texts, so no shop file is loaded, and the tests call the dialog's buy
// handlers directly.
class GateShopSlotAndDialogTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    shoptest::ResetShopStatics();
    RegisterShopComponents();
    for (const char16_t* id : {u"candy", u"balloon", u"ki_crystal"}) protos.AddPlain(id);
    protos.Add(u"{type:Item,id:sword,displayName:<element> Sword}");
    // isLost marks the item whose lostCount decides whether the dialog still offers its buttons.
    protos.Add(u"{type:Item,id:lost_blade,displayName:Lost Blade,isLost:True}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    // The running events come from this script: a test fills its active list, for example with
    // 2xKi, before the content that depends on it is set.
    events = itemtest::ScriptedEvents::Make();
  }
  void TearDown() override {
    UiTest::TearDown();
    shoptest::ResetShopStatics();
  }
  // Makes a new slot on each call, or gives nullptr when the template cannot be made.
  GateShopSlot* Slot() {
    engine::GameObject* o = engine::Templates::Instantiate("UI/Shops/GateShopSlot");
    return o ? o->GetComponent<GateShopSlot>() : nullptr;
  }
  // Opens the dialog on an entry and runs it until it can sell. The dialog is made on the first
  // call and reused afterwards, so a test that opens twice also checks that nothing of the last
  // entry sticks.
  Dialog* OpenDialog(const std::shared_ptr<ShopData::Entry>& entry) {
    if (!dialog) {
      engine::GameObject* o = engine::Templates::Instantiate("UI/Shops/GateShopBuyDialog");
      dialog = o ? o->GetComponent<Dialog>() : nullptr;
      Frame();
    }
    dialog->SetItem(nullptr);
    dialog->Setup(entry, nullptr);
    dialog->Show();
    // Purchases count only in Idle, so the opening has to finish first. The limit of 100 tics
    // keeps a dialog that does not get there from hanging the test.
    for (int i = 0; i < 100 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) dialog->UpdateTic();
    return dialog;
  }
  // Parses a fresh entry each time, so amountPurchased starts from the text and not from an
  // earlier purchase.
  static std::shared_ptr<ShopData::Entry> E(std::u16string_view text) { return ShopData::Entry::FromString(text); }
  Item* Hold(std::u16string_view id, int32_t count) { return inventory->AddItem(ItemFactory::MakeItem(id), count, false); }
  int64_t Count(std::u16string_view id) const {
    const Item* i = inventory->GetFirstItemWithId(id);
    return i ? i->count : 0;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  itemtest::ScriptedEvents* events = nullptr;
  Dialog* dialog = nullptr;
};

TEST_F(GateShopSlotAndDialogTest, TheSlotShowsCopiesLeftKiRewardsAndSoldEntries) {
  GateShopSlot* slot = Slot();
  ASSERT_NE(slot, nullptr);
  struct Case {
    const char16_t* entry;
    bool doubleKi;
    const char16_t* count;
    GateShopSlot::Mode mode;
  };
  // Copies left are copies minus amountPurchased: 3 - 2 = 1, and a single copy shows no count.
  // Copies of -1 show none either, yet stay on sale. Crystals double during the event, 5 to x10.
  // An entry whose item is unknown is sold although its count still reads x2.
  const Case cases[] = {
      {u"{id:sword,copies:3,baseCost:10}", false, u"x3", GateShopSlot::Mode::Normal},
      {u"{id:sword,copies:3,amountPurchased:2}", false, u"", GateShopSlot::Mode::Normal},
      {u"{id:sword,copies:-1}", false, u"", GateShopSlot::Mode::Normal},
      {u"{id:c,itemId:ki_crystal,copies:5}", true, u"x10", GateShopSlot::Mode::Normal},
      {u"{id:c,itemId:ki_crystal,copies:5}", false, u"x5", GateShopSlot::Mode::Normal},
      {u"{id:sword,copies:0}", false, u"", GateShopSlot::Mode::Sold},
      {u"{id:nothing_known,copies:2}", false, u"x2", GateShopSlot::Mode::Sold},
  };
  for (const Case& c : cases) {
    events->active = c.doubleKi ? std::vector<std::u16string>{u"2xKi"} : std::vector<std::u16string>{};
    // Emptied first, so each case sees only the text its own SetContent wrote.
    slot->itemCountLabel.Clear();
    slot->SetContent(E(c.entry));
    EXPECT_EQ(slot->itemCountLabel.Value(), c.count) << engine::Utf16ToUtf8(c.entry);
    EXPECT_EQ(slot->mode, c.mode) << engine::Utf16ToUtf8(c.entry);
  }
  auto* xp = engine::World::Get().CreateGameObject("XP")->AddComponent<XPController>();
  // The reward grows with the level: 100 + 10 x 7 = 170. The cost label stays empty because the
  // entry is paid for by watching.
  xp->currentLevel = 7;
  slot->SetContent(E(u"{id:watch_to_earn,copies:1,kiReward:100,kiPerLevel:10,iconId:Sprites/Icons/ki_crystal_counter}"));
  EXPECT_TRUE(slot->isWatchToEarn);
  EXPECT_EQ(slot->kiRewardLabel.Value(), u"+@170");
  EXPECT_EQ(slot->costLabel.Value(), u"");
}

TEST_F(GateShopSlotAndDialogTest, TitleLinesFillFromTheMiddleAndACostTurnsWhiteWithin20Tics) {
  GateShopSlot* slot = Slot();
  // A title of one line goes into the second label, and both labels then share a row. A longer
  // title fills the first label too and pushes the second one row down.
  slot->SetContent(E(u"{id:sword,copies:1,baseCost:30,title:Axe}"));
  EXPECT_EQ(slot->nameLabel2.Value(), u"Axe");
  EXPECT_EQ(slot->nameLabel2.PositionY, slot->nameLabel1.PositionY);
  EXPECT_TRUE(slot->nameLabel1.Value().empty());
  slot->SetContent(E(u"{id:sword,copies:1,baseCost:30,title:A very long title of words}"));
  EXPECT_FALSE(slot->nameLabel1.Value().empty());
  EXPECT_EQ(slot->nameLabel2.PositionY, slot->nameLabel1.PositionY + 1);
  EXPECT_EQ(slot->costLabel.Value(), u"@30");
  EXPECT_TRUE(ColorConstants::Equal(slot->costLabel.color, ColorConstants::darkGrey));
  // Exactly the price is enough. The colour follows the balance in UpdateTic and not at the moment
  // the balance changes, hence the tics before the check.
  InventoryResources::singleton().SetResourceOfType(Data::Resource::Xi, 30);
  for (int i = 0; i < 20; ++i) slot->UpdateTic();
  EXPECT_TRUE(ColorConstants::Equal(slot->costLabel.color, ColorConstants::white));
}

TEST_F(GateShopSlotAndDialogTest, APriceInACurrencyIsMadeUpWithCrystalsAndHidesTheButtonFor20Tics) {
  Hold(u"ki_crystal", 5);
  // The price is 70. With 30 balloons 40 are missing and one crystal covers them; with 29 the gap
  // is 41 and takes a second crystal. The pair pins the rounding up.
  for (const auto& [held, crystals] : {std::pair{30, 1}, std::pair{29, 2}}) {
    if (Item* b = inventory->GetFirstItemWithId(u"balloon")) inventory->RemoveItem(b);
    Hold(u"balloon", held);
    // The five crystals carry over from round to round, 5 to 4 to 2, so the cost is measured as a
    // difference.
    const int64_t before = Count(u"ki_crystal");
    Dialog* d = OpenDialog(E(u"{id:sword,copies:3,baseCost:70,res:balloon}"));
    d->AllowSupplementaryCrystalCost = true;
    d->HandleBuyOne();
    EXPECT_EQ(before - Count(u"ki_crystal"), crystals) << held;
    EXPECT_EQ(Count(u"balloon"), 0);
    EXPECT_EQ(d->entryData->amountPurchased, 1);
    // Copies left, in a currency: the button steps aside and is back on the 20th tic.
    DialogButton* one = d->buyOneButton.get();
    // The button jumps 120 columns aside at the purchase and slides back, still on its way after
    // 19 tics. This keeps a quick second press from hitting it.
    EXPECT_EQ(one->PositionX, d->initialBuyButtonX + 120);
    for (int i = 0; i < 19; ++i) d->UpdateTic();
    EXPECT_GT(one->PositionX, d->initialBuyButtonX);
    d->UpdateTic();
    EXPECT_EQ(one->PositionX, d->initialBuyButtonX);
  }
  // Too little, and two crystals left that crystals-for-candy would take: without the
  // allowance nothing changes and the price blinks.
  Dialog* d = OpenDialog(E(u"{id:sword,copies:3,baseCost:70,res:candy}"));
  d->AllowSupplementaryCrystalCost = false;
  d->HandleBuyOne();
  EXPECT_EQ(d->entryData->amountPurchased, 0);
  EXPECT_EQ(d->insufficientResourcesTicsRemaining, 20);
  std::vector<int> red;
  // Walks the countdown as the dialog would, from 20 to 0. The price is red in two stretches of
  // four tics, ten tics apart.
  for (int t = 20; t >= 0; --t) {
    if (Dialog::IsBlinkRed(t)) red.push_back(t);
  }
  EXPECT_EQ(red, (std::vector<int>{19, 18, 17, 16, 9, 8, 7, 6}));
}

TEST_F(GateShopSlotAndDialogTest, BuyAllAppearsAfterAFirstSellOutAndCountsOnePurchasePerPress) {
  InventoryResources::singleton().SetResourceOfType(Data::Resource::Xi, 10000);
  Dialog* d = OpenDialog(E(u"{id:sword,copies:3,baseCost:10,costPerBuy:5}"));
  EXPECT_TRUE(d->buyAllButton->isDisabledState()) << "not before the flag";
  // Three presses for three copies. The last one sells the entry out, and that sets the flag which
  // opens buy all for later entries.
  d->HandleBuyOne();
  d->HandleBuyOne();
  d->HandleBuyOne();
  EXPECT_TRUE(d->soldOut);
  EXPECT_TRUE(ProgressFlags::GetFlag(Dialog::SHOP_BUY_ALL_ENABLED));
  EXPECT_EQ(ShopController::totalPurchases, 3);
  // Sold out, the dialog is closing: a press in Out sells nothing more.
  EXPECT_EQ(d->CurrentState(), DialogNineSlice::State::Out);
  d->HandleBuyOne();
  EXPECT_EQ(d->entryData->amountPurchased, 3);
  EXPECT_EQ(ShopController::totalPurchases, 3);

  // The event has to be running before the dialog opens, because the button's text is made then: 3
  // copies x 2 = 6. The shop's own count stays at 3, padded to three characters.
  events->active = {u"2xKi"};
  Dialog* again = OpenDialog(E(u"{id:c,itemId:ki_crystal,copies:3,baseCost:10}"));
  EXPECT_FALSE(again->buyAllButton->isDisabledState());
  EXPECT_EQ(again->buyAllButton->label.Value(), u"Buy All 6");
  EXPECT_EQ(again->shopHasCount.Value(), u"  3");
  // Read just before the press, since the three swords have already lowered the balance. The price
  // follows the copies and not the doubled crystals: 3 x 10 = 30.
  const int64_t ki = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
  again->HandleBuyAll();
  EXPECT_EQ(ki - InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 30);
  // Three single purchases before, and the whole lot now counts as one more.
  EXPECT_EQ(ShopController::totalPurchases, 4);
  EXPECT_EQ(Count(u"ki_crystal"), 6) << "the inventory doubles crystals during the event";
}

TEST_F(GateShopSlotAndDialogTest, ATreasureClosesTheDialogAndALostItemOwned32TimesHasNoButtons) {
  InventoryResources::singleton().SetResourceOfType(Data::Resource::Xi, 1000);
  std::vector<std::u16string> opened;
  Dialog* d = OpenDialog(E(u"{id:chest,copies:3,baseCost:10,treasures:[lost_blade]}"));
  // Subscribed before the press, because the ids are handed over while the purchase runs. The
  // dialog itself opens no chest; it only raises the event and closes, even with two copies left.
  d->OnTreasuresPurchased.Subscribe(d, [&](const std::u16string& id) { opened.push_back(id); });
  d->HandleBuyOne();
  EXPECT_EQ(opened, std::vector<std::u16string>{u"lost_blade"});
  EXPECT_EQ(d->CurrentState(), DialogNineSlice::State::Out);
  EXPECT_FALSE(d->soldOut);
  EXPECT_FALSE(ProgressFlags::GetFlag(Dialog::SHOP_BUY_ALL_ENABLED)) << "a treasure never opens buy all";
  Item* owned = Hold(u"lost_blade", 1);
  // The limit from both sides: 31 still shows the buttons, 32 hides them. The count is set on the
  // held item, and the dialog looks it up again at each opening.
  owned->lostCount = 31;
  EXPECT_TRUE(OpenDialog(E(u"{id:lost_blade,copies:1,baseCost:10}"))->shouldDrawBuyButtons);
  owned->lostCount = 32;
  EXPECT_FALSE(OpenDialog(E(u"{id:lost_blade,copies:1,baseCost:10}"))->shouldDrawBuyButtons);
}

}  // namespace
}  // namespace glyphrun
