// The item selection pop-up (its columns, lists by mode and the pick) and the item screen's
// states that use it: naming an item, fitting a cosmetic, and making a bud bloom.
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/MoonbloomBudItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/ItemScreenFixture.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/text/NameTagInputDialog.h"

namespace glyphrun::uitest {
namespace {

using Mode = ItemSelectionPopup::Mode;
using State = ItemScreen::State;

class ItemSelectionTest : public ItemScreenFixture {
 protected:
  void SetUp() override {
    ItemScreenFixture::SetUp();
    popup = FromTemplate<ItemSelectionPopup>("UI/Items/ItemSelectionPopup");
    // One frame runs between creating the pop-up and its first use in a test.
    Frame();
  }
  // The swords share one id and differ only by element, which lets the cosmetic test tell a match
  // on id from a match on both.
  Weapon* AddSword(ItemData::Element element) {
    auto* w = Make<Weapon>("Weapon");
    w->id = u"sword";
    w->element = element;
    w->handType = Weapon::HandType::LeftOrRight;
    return dynamic_cast<Weapon*>(inventory->AddItem(w, 1, false));
  }
  // Screen tics with their frames, until the screen reaches the state (at most n tics).
  bool TicUntil(State state, int n = 120) {
    for (int i = 0; i < n; ++i) {
      // Checked before each tic, so a state already reached costs none and the tics stop as soon
      // as it appears.
      if (screen->currentState == state) return true;
      screen->UpdateTic();
      Frame();
      Draw();
    }
    // The last tic of the loop may be the one that reaches the state, hence this final check.
    return screen->currentState == state;
  }
  // Null when the pop-up lists no such item; the tests use that to show that an item was left out.
  ItemSlot* PopupSlotOf(const Item* item) {
    for (ItemSlot* s : popup->Slots()) {
      if (s->item() == item) return s;
    }
    return nullptr;
  }
  void ShowDetails(Item* item) {
    screen->Activate();
    Draw();
    screen->ShowItemDetails(item);
    // The screen can be in ItemDetails while its dialog is still opening, so the loop below goes
    // on until the dialog rests or 30 tics have passed.
    TicUntil(State::ItemDetails);
    for (int i = 0; i < 30 && screen->itemDetailsDialog->CurrentState() != DialogNineSlice::State::Idle; ++i) {
      screen->UpdateTic();
      Frame();
    }
  }

  ItemSelectionPopup* popup = nullptr;
};

TEST_F(ItemSelectionTest, ThePopupTakesItsColumnsAndTheListOfItsMode) {
  // 64 and 65 are the two sides of the step from 4 to 5 columns. The count is taken while drawing,
  // so each width needs its own Draw.
  for (const auto& [width, columns] : {std::pair{64, 4}, std::pair{65, 5}}) {
    r->width = width;
    popup->Show();
    popup->Draw(*r, 0, 0);
    EXPECT_EQ(popup->lastColumnCount, columns) << width;
  }
  Item* a = AddItem(u"a");
  Item* b = AddItem(u"b");
  Item* book = AddItem(u"craft_book");
  struct Case {
    Mode mode;
    // A pointer to a member, so one loop can clear and fill whichever inventory list belongs to a
    // mode.
    Inventory::ItemList Inventory::*list;
  };
  const std::vector<Case> cases = {
      {Mode::Fissure, &Inventory::breakableItems},          {Mode::Triskelion, &Inventory::enchantableItems},
      {Mode::TriskelionBoost, &Inventory::enchantBoostItems}, {Mode::Moondial, &Inventory::mutatableItems},
      {Mode::LostItemBoost, &Inventory::lostItemBoostItems},  {Mode::NameTag, &Inventory::nameTaggable},
      {Mode::BigGemstone, &Inventory::bigGemstones},         {Mode::SmallGemstone, &Inventory::smallGemstones},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Clears the lists of the other modes too, so an item found later can only have come from this
    // mode's own list.
    for (const Case& other : cases) (inventory->*other.list).clear();
    popup->mode = c.mode;
    popup->UpdateContents();
    EXPECT_TRUE(popup->Slots().empty());
    // Enchantments are the one case here with a message for an empty list; the other modes leave
    // the label blank.
    EXPECT_EQ(popup->edgeCaseInfoLabel.Value(), c.mode == Mode::Triskelion ? u"You have no enchantments." : u"");
    (inventory->*c.list) = {engine::Handle<Item>(a), engine::Handle<Item>(book)};
    popup->UpdateContents();
    EXPECT_NE(PopupSlotOf(a), nullptr);
    EXPECT_EQ(PopupSlotOf(book) != nullptr, c.mode != Mode::Fissure) << "the fissure leaves out the craft book";
    // b is owned but stands in no list, so finding it would mean that the pop-up shows the
    // inventory at large.
    EXPECT_EQ(PopupSlotOf(b), nullptr);
    EXPECT_EQ(popup->edgeCaseInfoLabel.Value(), u"");
  }
}

TEST_F(ItemSelectionTest, APickIsRaisedOnceWhileShowingThenThePopupHidesAndForgetsItsList) {
  Item* a = AddItem(u"a");
  popup->mode = Mode::CustomItemList;
  popup->SetCustomItemList({a});
  popup->Show();
  popup->Draw(*r, 0, 0);
  std::vector<Item*> picks;
  bool listSetWhenRaised = false;
  // The handler notes the pop-up's condition at the moment of the pick, because the list is
  // already gone once HandleSlotPressed returns. It refers to locals of this test, so it must not
  // be raised after they end.
  popup->OnItemSelected.Subscribe([&](Item* item) {
    picks.push_back(item);
    listSetWhenRaised = popup->customItemList.has_value() && !popup->IsDisabled();
  });
  ASSERT_NE(PopupSlotOf(a), nullptr);
  popup->HandleSlotPressed(PopupSlotOf(a));
  EXPECT_EQ(picks, std::vector<Item*>{a});
  EXPECT_TRUE(listSetWhenRaised);
  EXPECT_EQ(popup->selectedItem(), a);
  // The order matters: the pick is raised first and the list forgotten after, so a listener can
  // still read it.
  EXPECT_FALSE(popup->customItemList.has_value());
  // Mend: the grid changes size while the pop-up slides out with no list: an empty grid.
  r->width = 70;
  popup->Draw(*r, 0, 0);
  EXPECT_TRUE(popup->Slots().empty());

  // Hiding takes a number of tics; the limit of 200 keeps a pop-up that never closes from hanging
  // the test.
  for (int i = 0; i < 200 && !popup->IsDisabled(); ++i) popup->UpdateTic();
  popup->Show();
  // A new Show clears the earlier pick, so the screen cannot mistake it for one made this time.
  EXPECT_EQ(popup->selectedItem(), nullptr);
  popup->Hide();
  for (int i = 0; i < 200 && !popup->IsDisabled(); ++i) popup->UpdateTic();
  EXPECT_TRUE(popup->IsDisabled());
  EXPECT_EQ(popup->selectedItem(), nullptr) << "closed without a pick";
  // Still the one pick from before: closing without a choice raises nothing.
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(ItemSelectionTest, ANameTagChoosesTheItemThenOpensTheTagDialog) {
  Item* tag = AddItem(u"name_tag");
  Weapon* sword = AddSword(ItemData::Element::Stone);
  // Filled by hand, so the pop-up offers the sword and not the tag itself.
  inventory->nameTaggable = {engine::Handle<Item>(sword)};
  ShowDetails(tag);
  screen->HandleUseItemPressed();
  ASSERT_TRUE(TicUntil(State::SelectingItemToTag));
  EXPECT_EQ(popup->mode, Mode::NameTag);
  // The request to choose an item must be used up by the time the pop-up is open, or it would
  // still be waiting afterwards.
  EXPECT_FALSE(screen->useNameTagPending);
  Draw();
  EXPECT_NE(Row(0).find(u"Choose an item to name"), std::u16string::npos) << Cells(0, 0, r->width);
  ASSERT_NE(PopupSlotOf(sword), nullptr);
  // The pick alone does not open the tag dialog; the screen gets there over the following tics.
  popup->HandleSlotPressed(PopupSlotOf(sword));
  ASSERT_TRUE(TicUntil(State::NameTagInput));
  EXPECT_EQ(screen->nameTagInput->item.get(), sword);
  screen->nameTagInput->Hide();
  EXPECT_TRUE(TicUntil(State::Normal));

  // Closed without a pick: back to Normal, no tag dialog.
  ShowDetails(tag);
  screen->HandleUseItemPressed();
  ASSERT_TRUE(TicUntil(State::SelectingItemToTag));
  popup->Hide();
  EXPECT_TRUE(TicUntil(State::Normal));
  // The first round put the sword in this dialog, so null also shows that it was let go.
  EXPECT_EQ(screen->nameTagInput->item.get(), nullptr);
}

TEST_F(ItemSelectionTest, ACosmeticIsFittedToAChosenWeaponAndTakenOff) {
  auto* skin = Make<Cosmetic>("Skin");
  skin->id = u"skin_sword";
  skin->collectionId = u"skin_sword";
  // The skin names both an id and an element, so a sword of another element does not fit.
  skin->targetItem = std::make_shared<CosmeticItemEntry>(u"sword", ItemData::Element::Fire);
  inventory->AddItem(skin, 1, false);
  ShowDetails(skin);
  // No sword is owned yet, so the pop-up opens with nothing to offer and the prompt explains why,
  // lower down at row 5 instead of 1.
  screen->HandleApplyCosmeticPressed(nullptr);
  ASSERT_TRUE(TicUntil(State::SelectingItemToApplyCosmetic));
  EXPECT_EQ(screen->selectItemToApplyCosmetic.Value(), u"You don't own any weapons compatible with this cosmetic");
  EXPECT_EQ(screen->selectItemToApplyCosmetic.PositionY, 5);
  popup->Hide();
  ASSERT_TRUE(TicUntil(State::Normal));

  AddSword(ItemData::Element::Stone);
  Weapon* fire = AddSword(ItemData::Element::Fire);
  ShowDetails(skin);
  screen->HandleApplyCosmeticPressed(nullptr);
  ASSERT_TRUE(TicUntil(State::SelectingItemToApplyCosmetic));
  EXPECT_EQ(screen->selectItemToApplyCosmetic.Value(), u"Choose weapon to accessorize");
  EXPECT_EQ(screen->selectItemToApplyCosmetic.PositionY, 1);
  ASSERT_EQ(popup->Slots().size(), 1u) << "only the fire sword fits";
  popup->HandleSlotPressed(PopupSlotOf(fire));
  // The link is kept on both sides: the weapon stores the cosmetic's id and the cosmetic stores
  // the weapon's group id. Fitting and removing must change the two together.
  EXPECT_EQ(fire->cosmeticId, std::optional<std::u16string>(u"skin_sword"));
  EXPECT_EQ(skin->targetItem->appliedGroupId, std::optional<std::u16string>(fire->GetGroupId()));
  ASSERT_TRUE(TicUntil(State::ItemDetails)) << "the chosen weapon's details";
  EXPECT_EQ(screen->itemDetailsDialog->item(), fire);

  ShowDetails(skin);
  screen->HandleApplyCosmeticPressed(nullptr);
  // No tic runs before this check: taking the cosmetic off happens in the call itself, without the
  // pop-up.
  EXPECT_FALSE(fire->cosmeticId.has_value()) << "worn: Apply takes it off";
  EXPECT_FALSE(skin->targetItem->appliedGroupId.has_value());
}

TEST_F(ItemSelectionTest, ABudBloomsForItsPowderOrBlinksWithoutIt) {
  auto* bud = Make<MoonbloomBudItem>("Bud");
  bud->id = u"moonbloom_bud";
  bud->minutesDecreasedPerPowder = 60;
  // The bloom time is set from the fixture's clock, 150 minutes ahead; 150 / 60 is 2.5, which
  // costs 3 powders.
  bud->SetTimeOfBloom(clock->LocalNow().AddMinutes(150));
  inventory->AddItem(bud, 1, false);
  EXPECT_EQ(bud->CalculatePowderCost(), 3) << "150 minutes at 60 a powder, rounded up";
  Item* powder = AddItem(u"crystal_powder", 2);
  ShowDetails(bud);
  screen->HandleUseItemPressed();
  EXPECT_EQ(screen->itemDetailsDialog->insufficientCrystalPowderCount, 18);
  // With 2 powders against a cost of 3 the press is refused: the details stay open and the powder
  // is not touched.
  EXPECT_EQ(screen->currentState, State::ItemDetails);
  EXPECT_EQ(powder->count, 2);

  // Exactly the cost, so spending it uses up the stack and the item leaves the inventory. That is
  // why it is looked up by id below and not through this pointer.
  powder->count = 3;
  screen->HandleUseItemPressed();
  EXPECT_EQ(screen->currentState, State::OpeningMoonbloom);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"crystal_powder"), nullptr) << "three powders spent";
  // The purchase moves the bloom time to now or earlier, so the bud is ready before its animation
  // has finished.
  EXPECT_LE(bud->GetTimeUntilBloom().TotalSeconds(), 0);
  EXPECT_TRUE(screen->moonbloomBloomAnimation->Playing());
  // The animation's end: the details leave and the grid is rebuilt.
  ASSERT_TRUE(TicUntil(State::ItemDetails));
  EXPECT_EQ(screen->itemDetailsDialog->CurrentState(), DialogNineSlice::State::Out);
}

}  // namespace
}  // namespace glyphrun::uitest
