// The item screen as shipped: its layout by grid width, the grid's counts beside the frames,
// equipping by tap, strip and drag with the hand rules, the strip's buttons and timing, the
// treasure queue, and the mended faults.
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticEntry.h"
#include "foundation/ColorConstants.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/ItemScreenFixture.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/items/OpenTreasureDialog.h"
#include "ui/text/AsciiColorPicker.h"

namespace glyphrun::uitest {
namespace {

using HT = Weapon::HandType;
using BS = ItemSelectedContextButtons::State;

// Stands in for the anvil with plain fields a test can set. It stores the item pointers without
// owning them, and its row is fixed at 10.
class FakeAnvil : public IItemScreenAnvil {
 public:
  Item* first = nullptr;
  Item* second = nullptr;
  int secondCount = 0;
  Item* FirstSlot() override { return first; }
  Item* SecondSlot() override { return second; }
  int SecondSlotCount() override { return secondCount; }
  void SetFirstSlot(Item* item) override { first = item; }
  void SetSecondSlot(Item* item) override { second = item; }
  int PositionY() override { return 10; }
};

class ItemScreenTest : public ItemScreenFixture {
 protected:
  // Id and type are set before the chest is added, and the pointer returned is the inventory's
  // item, so tests should use that one.
  TreasureItem* AddChest(TreasureItem::Type type, const std::u16string& id) {
    auto* chest = Make<TreasureItem>("Chest");
    chest->id = id;
    chest->type = type;
    return dynamic_cast<TreasureItem*>(inventory->AddItem(chest, 1, false));
  }
  // The draw after Activate gives slots and frames their drawn positions, which the mouse and edge
  // tests read.
  void Show() {
    screen->Activate();
    Draw();
  }
  // Updates and draws but runs no Frame, so a test that depends on one, as after destroying an
  // object, must call it itself.
  void Tic(int n = 1) {
    for (int i = 0; i < n; ++i) {
      screen->UpdateTic();
      Draw();
    }
  }
  // Null means that the grid has no slot for the item, which several tests check for. Look the
  // slot up again after UpdateContents instead of keeping an older pointer.
  ItemSlot* SlotOf(const Item* item) {
    for (ItemSlot* s : screen->GridSlots()) {
      if (s->item() == item) return s;
    }
    return nullptr;
  }
  ItemSelectedContextButtons& Strip() { return *screen->itemSelectedContextButtons.get(); }
  // The layout is worked out while drawing, so a new width has no effect on the checked fields
  // until this Draw.
  void Resize(int columns) {
    r->width = columns;
    Draw();
  }
};

TEST_F(ItemScreenTest, TheLayoutFollowsTheGridWidth) {
  struct Case {
    int columns, slotColumns, width;
  };
  // Slots 10 wide share a border column: w = columns x 9.
  for (const Case c : {Case{69, 4, 40}, Case{70, 5, 49}, Case{92, 5, 49}}) {
    SCOPED_TRACE(c.columns);
    // The width is 9 per slot column plus 4: 4 columns give 40 and 5 give 49. At 92 the grid still
    // has 5 columns, so extra room does not widen it.
    Resize(c.columns);
    EXPECT_EQ(screen->lastColumnCount, c.slotColumns);
    EXPECT_EQ(screen->Width, c.width);
    // Integer division matters for the odd width. For 40, half is 20, with the hero at 23 and the
    // frames at 6 and 32; for 49, half is 24, with the hero at 27 and the frames at 10 and 36.
    const int half = c.width / 2;
    EXPECT_EQ(screen->heroPosX, half + 3);
    EXPECT_EQ(screen->leftEquippedFrame->PositionX, half - 14);
    EXPECT_EQ(screen->rightEquippedFrame->PositionX, half + 12);
    EXPECT_EQ(screen->scrollContainer->Width, c.width - 3);
  }
  // Nine rows are too few for the normal list height, which brings the lower limit into play.
  r->height = 9;
  Draw();
  EXPECT_EQ(screen->scrollContainer->Height, 5) << "the list keeps at least 5 rows";
  // Each collected error becomes a failure of its own, so a layout that logs one fails even when
  // its numbers are right.
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ItemScreenTest, TheGridLeavesOutTheCopiesTheFramesHold) {
  Weapon* sword = AddWeapon(u"sword", HT::LeftOrRight, 2);
  Weapon* axe = AddWeapon(u"axe", HT::LeftOrRight, 1);
  hero->EquipLeft(sword);
  hero->EquipRight(axe);
  Show();
  ASSERT_NE(SlotOf(sword), nullptr);
  // Two swords are owned and one is in the left hand, so the slot shows 2 - 1 = 1. The axe comes
  // to 1 - 1 = 0 and gets no slot at all.
  EXPECT_EQ(SlotOf(sword)->count(), 1);
  EXPECT_EQ(SlotOf(axe), nullptr) << "the only axe is in the right hand";
  EXPECT_EQ(screen->leftEquippedFrame->item(), sword);

  struct Case {
    int count;
    bool shown;
    int slotCount;
  };
  // The ore lies in both anvil slots: one copy in the first and three in the second, four in
  // total. Of 5 owned, 1 stays in the grid; of 4 owned, none does and the slot disappears.
  for (const Case c : {Case{5, true, 1}, Case{4, false, 0}}) {
    FakeAnvil anvil;
    screen->mode = ItemScreen::Mode::Anvil;
    screen->anvil = &anvil;
    // The count becomes part of the id, ore5 and then ore4, so the two cases work on different
    // items.
    Item* ore = AddItem(u"ore" + std::u16string(1, u'0' + c.count), c.count);
    inventory->craftableItems.emplace_back(ore);
    anvil.first = ore;
    anvil.second = ore;
    anvil.secondCount = 3;
    // The mode, the anvil and its slots must be in place before this call, which rebuilds the grid
    // from them.
    screen->UpdateContents();
    ItemSlot* slot = SlotOf(ore);
    EXPECT_EQ(slot != nullptr, c.shown) << c.count;
    if (slot) {
      EXPECT_EQ(slot->count(), c.slotCount);
    }
    // The screen holds a plain pointer to an anvil that lives for one pass of the loop, so it must
    // be cleared before the pass ends.
    screen->anvil = nullptr;
    screen->mode = ItemScreen::Mode::Inventory;
  }
}

TEST_F(ItemScreenTest, TapUseAndAFrameEquipAndTheWaitingSlotTappedAgainCloses) {
  Weapon* sword = AddWeapon(u"sword", HT::LeftOrRight);
  Show();
  ItemSlot* slot = SlotOf(sword);
  ASSERT_NE(slot, nullptr);
  screen->HandleOnSlotPressed(slot);
  // Five tics bring the strip in; one more makes sure it rests in Idle, where its labels are read.
  Tic(6);
  EXPECT_EQ(Strip().currentState(), BS::Idle);
  EXPECT_EQ(Strip().detailsButtonDouble->label.Value(), u"Details");
  EXPECT_EQ(Strip().equipButton->label.Value(), u"Use");
  screen->HandleOnItemEquipContextButton(slot);
  // Use equips nothing yet. The screen waits in EquipPending for a press on one of the hand
  // frames, or on the same slot to give up.
  EXPECT_EQ(screen->currentState, ItemScreen::State::EquipPending);
  // The waiting slot tapped again: back to Normal and no strip.
  screen->HandleOnSlotPressed(slot);
  // The strip takes six tics to leave, so eight are enough for it to be gone.
  Tic(8);
  EXPECT_EQ(screen->currentState, ItemScreen::State::Normal);
  EXPECT_FALSE(Strip().isShowing());

  screen->HandleOnSlotPressed(slot);
  Tic(6);
  screen->HandleOnItemEquipContextButton(slot);
  // With the slot still waiting, this press completes the equip in the left hand and ends the wait
  // in the same call, with no tic between.
  screen->HandleOnLeftEquipPressed(screen->leftEquippedFrame.get());
  EXPECT_EQ(hero->LeftHand(), sword);
  EXPECT_EQ(screen->currentState, ItemScreen::State::Normal);
  // The single copy is now held, so nothing is left for the grid to show.
  EXPECT_EQ(SlotOf(sword), nullptr);
}

TEST_F(ItemScreenTest, TheStripChoosesItsButtonsAndMovesLeftAtTheEdge) {
  TreasureItem* chest = AddChest(TreasureItem::Type::Humble, u"chest_a");
  Show();
  screen->HandleOnSlotPressed(SlotOf(chest));
  Tic(6);
  // With a single chest there is nothing more to open, so the strip uses its one-button form and
  // that form's background.
  EXPECT_EQ(Strip().activeBgAnimation(), Strip().bgSelectedSingle.get());
  EXPECT_EQ(Strip().detailsButtonSingle->label.Value(), u"Open!");
  // The strip must be fully out before the next press; otherwise the new slot would only be queued
  // behind the old one. Six tics take it out and the seventh is spare.
  Strip().Hide();
  Tic(7);
  AddChest(TreasureItem::Type::Rare, u"chest_b");
  screen->UpdateContents();
  Draw();
  // The slot is looked up again because UpdateContents has run since the last press. The chest is
  // the same, but a second one is now owned, which brings in the Open All! button.
  screen->HandleOnSlotPressed(SlotOf(chest));
  Tic(6);
  EXPECT_EQ(Strip().detailsButtonDouble->label.Value(), u"Open!");
  EXPECT_EQ(Strip().equipButton->label.Value(), u"Open All!");

  // The last slot of a row drawn near the grid's right edge: its strip would pass it.
  Strip().Hide();
  Tic(7);
  Weapon* sword = nullptr;
  // The letter appended gives each sword an id of its own, sworda to swordc, so they fill separate
  // slots and lengthen the row.
  for (int i = 0; i < 3; ++i) sword = AddWeapon(u"sword" + std::u16string(1, u'a' + i), HT::LeftOrRight);
  screen->UpdateContents();
  drawX = 45;
  Draw();
  ItemSlot* slot = nullptr;
  for (ItemSlot* s : screen->GridSlots()) {
    // Picks the rightmost slot by its drawn column, so the Draw above has to come first.
    if (!slot || s->lastDrawnX() > slot->lastDrawnX()) slot = s;
  }
  // A precondition of the case: a strip opened at this slot would reach the renderer's right side.
  // Without it, the checks below would not exercise the edge form.
  ASSERT_GE(slot->lastDrawnX() + Strip().Width, r->width);
  screen->HandleOnSlotPressed(slot);
  Tic(6);
  EXPECT_EQ(Strip().activeBgAnimation(), Strip().bgSelectedDoubleEdge.get());
  // The edge form starts 3 columns left of the slot, so for a slot at column 80 it starts at 77;
  // the button adds its own offset to that.
  EXPECT_EQ(Strip().detailsButtonDouble->lastDrawnX(), slot->lastDrawnX() - 3 + Strip().detailsButtonDouble->PositionX);
  (void)sword;
}

TEST_F(ItemScreenTest, TheStripTakesFiveTicsInSixOutAndOnePendingSlot) {
  Weapon* a = AddWeapon(u"a", HT::LeftOrRight);
  Weapon* b = AddWeapon(u"b", HT::LeftOrRight);
  Weapon* c = AddWeapon(u"c", HT::LeftOrRight);
  Show();
  // The strip is driven directly here, without the screen's own tics, so the counts below are
  // exactly its own.
  Strip().Show(SlotOf(a));
  // The state is read before each update, so In holds through five readings and the fifth update
  // turns it to Idle.
  for (int t = 1; t <= 5; ++t) {
    EXPECT_EQ(Strip().currentState(), BS::In) << t;
    Strip().UpdateTic();
  }
  EXPECT_EQ(Strip().currentState(), BS::Idle);
  // Showing another slot while the strip is open sends it out first and keeps that slot waiting.
  // The second request, for c, does not replace b.
  Strip().Show(SlotOf(b));
  Strip().Show(SlotOf(c));
  EXPECT_EQ(Strip().nextSelectedSlot(), SlotOf(b)) << "only the first new slot waits";
  // Five updates still leave it in Out; the sixth, below, starts the slide in for the waiting slot
  // without a new Show.
  for (int t = 1; t < 6; ++t) Strip().UpdateTic();
  EXPECT_EQ(Strip().currentState(), BS::Out);
  Strip().UpdateTic();
  EXPECT_EQ(Strip().currentState(), BS::In);
  EXPECT_EQ(Strip().selectedItemSlot(), SlotOf(b));
}

TEST_F(ItemScreenTest, DragsFollowTheHandRules) {
  struct Case {
    HT hand;
    bool overLeft;
    bool left, right, invalid;
  };
  // A double-handed weapon marks both hands whichever frame it is over. One bound to a hand is
  // refused over the other frame, one that cannot be equipped is refused, and one for either hand
  // marks just the frame under the mouse.
  const Case cases[] = {
      {HT::DoubleHanded, true, true, true, false},  {HT::DoubleHanded, false, true, true, false},
      {HT::RightOnly, true, false, false, true},    {HT::LeftOnly, false, false, false, true},
      {HT::CannotEquip, true, false, false, true},  {HT::LeftOrRight, false, false, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // The counter goes up inside the id, giving wa to wf, so each case drags a weapon of its own.
    Weapon* w = AddWeapon(u"w" + std::u16string(1, u'a' + n++), c.hand);
    Show();
    ItemSlot* frame = c.overLeft ? screen->leftEquippedFrame.get() : screen->rightEquippedFrame.get();
    // The drag is set up by hand, item first and then state, in place of a press and a mouse
    // movement.
    screen->draggingItem = engine::Handle<Item>(w);
    screen->SetState(ItemScreen::State::Dragging);
    // The offsets put the mouse inside the frame rather than on its corner, using the position
    // from the Draw in Show.
    mouse->x = frame->lastDrawnX() + 2;
    mouse->y = frame->lastDrawnY() + 1;
    mouse->isDown0 = true;
    // The hand flags are worked out from the mouse during this draw; no tic has run when they are
    // checked.
    Draw();
    EXPECT_EQ(screen->isLeft, c.left);
    EXPECT_EQ(screen->isRight, c.right);
    EXPECT_EQ(screen->isInvalidSlotDrag, c.invalid);
    // Letting go of the button is what drops the item, and the next tic acts on it. A refused drop
    // also brings the screen back to Normal.
    mouse->isDown0 = false;
    Tic();
    EXPECT_EQ(screen->currentState, ItemScreen::State::Normal);
    if (c.hand == HT::DoubleHanded) {
      EXPECT_EQ(hero->RightHand(), w) << "a double-handed weapon fills both hands";
    }
    if (c.invalid) {
      EXPECT_FALSE(hero->IsEquipped(w));
    }
    // Empties both hands so that the next case is not decided by a weapon left over from this one.
    hero->Unequip(hero->LeftHand());
    hero->Unequip(hero->RightHand());
  }
  // Not a weapon: logged, nothing equipped.
  Item* stone = AddItem(u"pebble");
  Show();
  screen->draggingItem = engine::Handle<Item>(stone);
  screen->SetState(ItemScreen::State::Dragging);
  // The mouse still stands where the last case put it, over the right frame, so the stone is
  // dropped on a hand and is refused for not being a weapon.
  mouse->isDown0 = false;
  Tic();
  EXPECT_NE(std::find(infos.begin(), infos.end(), "Can only equip weapons"), infos.end());
}

TEST_F(ItemScreenTest, MendedFrameAndGridFaults) {
  Weapon* axe = AddWeapon(u"great_axe", HT::DoubleHanded);
  // The axe is equipped through the right hand, so the left frame shows no item of its own
  // although the axe needs both hands.
  hero->EquipRight(axe);
  Show();
  // The empty left frame ticks, so a press on it picks up the right hand's double-handed axe.
  screen->HandleOnLeftEquipDown(screen->leftEquippedFrame.get());
  EXPECT_EQ(screen->draggingItem.get(), axe);

  // A spare copy dragged within the grid leaves the held copy in its hand.
  Weapon* sword = AddWeapon(u"sword", HT::LeftOrRight, 2);
  // The axe has to go first, since it takes both hands. With one of two swords then held, the grid
  // keeps a slot for the spare.
  hero->Unequip(axe);
  hero->EquipLeft(sword);
  screen->UpdateContents();
  Draw();
  ItemSlot* spare = SlotOf(sword);
  ASSERT_NE(spare, nullptr);
  screen->HandleOnSlotDown(spare);
  screen->SetState(ItemScreen::State::Dragging);
  // The mouse is placed over the very slot the drag began in, so the release happens inside the
  // grid and not on a hand frame.
  mouse->x = spare->lastDrawnX() + 1;
  mouse->y = spare->lastDrawnY() + 1;
  mouse->isDown0 = false;
  Tic();
  EXPECT_EQ(hero->LeftHand(), sword);

  // An item destroyed under its slot reads null and draws nothing more.
  Item* bud = AddItem(u"bud");
  screen->UpdateContents();
  Draw();
  ItemSlot* slot = SlotOf(bud);
  ASSERT_NE(slot, nullptr);
  // The grid is not rebuilt after this, so the slot outlives its item and must notice the loss
  // itself.
  engine::World::Get().Destroy(&bud->gameObject());
  Frame();
  EXPECT_EQ(slot->item(), nullptr);
  // Nothing is checked after this draw and tic; the point is that both get through with an empty
  // slot in the grid.
  Draw();
  Tic();
}

// Each new item's "!" sits on its slot's right border, the column the next slot's frame shares.
TEST_F(ItemScreenTest, EveryNewItemOfARowShowsItsBadge) {
  for (const char16_t* id : {u"a", u"b", u"c", u"d", u"e"}) AddItem(id);
  Show();
  for (int i = 0; i < 30; ++i) {
    Frame();
    Draw();
  }
  const std::vector<ItemSlot*> slots = screen->GridSlots();
  ASSERT_EQ(slots.size(), 5U);
  for (ItemSlot* slot : slots) {
    // The shared border exists between neighbours in a row, so a wrapped slot would make the check
    // below meaningless.
    ASSERT_EQ(slot->lastDrawnY(), slots.front()->lastDrawnY()) << "one row";
    // A slot's last column is its left column + Width - 1. At width 10 and column 20 that is 29,
    // which is also where the next slot begins, so a neighbour drawn later could cover the badge.
    const int x = slot->lastDrawnX() + slot->Width - 1 + slot->badge.badgeString.PositionX;
    EXPECT_EQ(Cells(x, slot->lastDrawnY() + slot->badge.badgeString.PositionY, 1), "!")
        << engine::Utf16ToUtf8(slot->item()->id);
  }
}

// The loadout strip's frame around the selected loadout, over the buttons that share its rows.
TEST_F(ItemScreenTest, TheSelectedLoadoutsFrameShowsWholeOverTheButtons) {
  auto* shortcuts = FromTemplate<UtilityBeltKeyShortcuts>("UI/UtilityBeltKeyShortcuts");
  auto* belt = FromTemplate<UtilityBeltUI>("UI/UtilityBeltUI");
  ProgressFlags::SetFlag(u"utility_belt", true);
  Frame();
  belt->Show();
  // The belt widens over successive frames until it is as wide as a button; the limit of 120 stops
  // the loop, and the assertion after it catches a belt that never gets there.
  for (int i = 0; i < 120 && belt->displayedWidth < belt->loadoutButtonPrototype->Width; ++i) {
    Frame();
    r->Clear();
    belt->Draw(*r, 0, 0);
  }
  ASSERT_EQ(belt->displayedWidth, belt->loadoutButtonPrototype->Width);
  // The selected index runs one ahead of the list position: 2 belongs to loadoutButtons[1].
  shortcuts->selectedIndex = 2;
  r->Clear();
  belt->Draw(*r, 0, 0);
  const DialogButton& button = *belt->loadoutButtons[1];
  const int x = button.lastDrawnX();
  const int top = button.lastDrawnY();
  const int bottom = top + button.Height - 1;
  const int right = x + button.Width - 1;
  EXPECT_EQ(Cells(x, top, button.Width), "╔═════════╗");
  EXPECT_EQ(Cells(x, bottom, button.Width), "╚═════════╝") << "the next button's top edge shares this row";
  // Samples a top corner, a bottom corner and a cell within the bottom edge, because that row is
  // shared with the next button and could lose its colour as well as its shape.
  for (const auto& [cx, cy] : {std::pair{x, top}, std::pair{right, bottom}, std::pair{x + 5, bottom}}) {
    const engine::Color c = Cell(cx, cy).GetForeground();
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    // One step of a colour byte is 1/255, about 0.0039, so a tolerance of 0.001 still tells
    // neighbouring values apart.
    EXPECT_NEAR(c.g, 0xE0 / 255.0f, 1e-3f);
    EXPECT_NEAR(c.b, 0x70 / 255.0f, 1e-3f);
  }
}

TEST_F(ItemScreenTest, OpenAllGrantsTheHumbleToRareChestsAtOnceAfterASkip) {
  using T = TreasureItem::Type;
  // Four chests are Rare or lower and two are Epic. The number of treasures already held goes into
  // the id, so even the two Epic ones differ.
  for (T t : {T::Humble, T::Common, T::Giant, T::Rare, T::Epic, T::Epic})
    AddChest(t, u"chest_" + EnumToName(t) + std::u16string(1, u'0' + static_cast<int>(inventory->treasures.size())));
  Show();
  TreasureItem* shown = inventory->GetLastTreasure();
  // Setup marks this chest as the one on display, which the fast-forward must then leave alone.
  screen->openTreasureDialog->Setup(shown, true);
  const size_t before = inventory->treasures.size();
  const int granted = screen->FastForwardTreasures(ItemScreen::TREASURE_COUNT_TO_FAST_FORWARD);
  const bool shownKept = std::any_of(inventory->treasures.begin(), inventory->treasures.end(),
                                     [shown](const auto& h) { return h.get() == shown; });
  EXPECT_TRUE(shownKept) << "never the chest on display";
  // If the chest on display is itself Rare or lower, it is one of the four that would be granted,
  // so 3 are expected instead of 4. The comparison relies on the enum's order.
  const int lowShown = static_cast<int>(shown->type) <= static_cast<int>(T::Rare) ? 1 : 0;
  EXPECT_EQ(granted, 4 - lowShown);
  EXPECT_EQ(inventory->treasures.size(), before - static_cast<size_t>(granted));
  Frame();
  for (const auto& h : inventory->treasures)
    if (h && h.get() != shown) {
      EXPECT_GT(static_cast<int>(h->type), static_cast<int>(T::Rare));
    }
}

TEST_F(ItemScreenTest, TheTreasureScrollKeepsItsTicsAndOpensAnEmptyChest) {
  using TS = OpenTreasureDialog::TreasureState;
  TreasureItem* chest = AddChest(TreasureItem::Type::Rare, u"chest");
  Show();
  screen->ShowItemDetails(chest);
  OpenTreasureDialog& d = *screen->openTreasureDialog.get();
  // A chest does not open the ordinary details: the same call leads to the treasure dialog and its
  // own screen state.
  ASSERT_EQ(screen->currentState, ItemScreen::State::OpeningTreasure);
  int guard = 0;
  while (d.CurrentState() != DialogNineSlice::State::Idle && guard++ < 100) Tic();
  // The tic that opens the scroll is the delay's first.
  ASSERT_EQ(d.currentTreasureState(), TS::InitialDelay);
  // Together with the tic that opened the scroll these make nine tics of delay; the tenth, below,
  // moves on to Opening.
  Tic(8);
  EXPECT_EQ(d.currentTreasureState(), TS::InitialDelay);
  Tic();
  EXPECT_EQ(d.currentTreasureState(), TS::Opening);
  Tic(20);
  EXPECT_EQ(d.currentTreasureState(), TS::WaitingForPress) << "a chest without contents opens empty";
  // The skip is only stored here and takes effect on the next tic.
  d.BufferSkip();
  Tic();
  EXPECT_EQ(d.CurrentState(), DialogNineSlice::State::Out);
  guard = 0;
  while (screen->currentState != ItemScreen::State::Normal && guard++ < 100) Tic();
  // The loop above can also end at its guard, so the state is checked once more.
  EXPECT_EQ(screen->currentState, ItemScreen::State::Normal);
  EXPECT_EQ(inventory->GetLastTreasure(), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST(OpenTreasureDialogSteps, AmountsCountUpAndTheRewardRises) {
  struct Case {
    int target;
    std::vector<int> shown;  // after tics 1, 2, 3, ...
  };
  // The three targets count at different speeds: 9 goes up at tics 1, 2, 5 and 8, 12 goes up by
  // one each tic, and 250 goes up by 25, a tenth of itself.
  for (const Case& c : {Case{9, {1, 2, 2, 2, 3, 3, 3, 4}}, Case{250, {25, 50, 75, 100}}, Case{12, {1, 2, 3}}}) {
    int shown = 0;
    std::vector<int> seen;
    for (size_t tic = 1; tic <= c.shown.size(); ++tic) {
      // The last amount is passed back in, and tics count from 1, so the result depends on both.
      shown = OpenTreasureDialog::NextAmount(shown, c.target, static_cast<int>(tic));
      seen.push_back(shown);
    }
    EXPECT_EQ(seen, c.shown) << c.target;
  }
  float f = 1;
  std::vector<int> rows;
  // f carries the exact position between calls while the rounded row is returned. The rows fit a
  // move of a quarter of the remaining way each time: from 1 to 0, -0.75, -1.31 and -1.73, shown
  // as 0, -1, -1 and -2.
  for (int tic = 0; tic < 8; ++tic) rows.push_back(OpenTreasureDialog::StepRewardY(f, -3, 0.25f));
  EXPECT_EQ(rows, (std::vector<int>{0, -1, -1, -2, -2, -2, -2, -3}));
  EXPECT_EQ(OpenTreasureDialog::RaritySound(ItemData::Rarity::Type::Common), u"treasure_item_show");
  EXPECT_EQ(OpenTreasureDialog::RaritySound(ItemData::Rarity::Type::Transcendent), u"treasure_item_rainbow");
}

TEST_F(ItemScreenTest, APrismaticCosmeticIsColouredLiveThroughItsDetailsEditButton) {
  using DS = ItemDetailsDialog::ItemDetailsState;
  using PS = DialogNineSlice::State;
  states.SetState(GameStates::State::ItemScreen);
  ItemDetailsDialog* d = screen->itemDetailsDialog.get();
  ASSERT_NE(d, nullptr);
  AsciiColorPicker* picker = d->colorPicker.get();
  DialogButton* edit = d->editButton.get();
  ASSERT_NE(picker, nullptr) << "the shipped details dialog carries its picker";
  ASSERT_NE(edit, nullptr);
  // Ticks and draws the dialog alone, since the test never activates the item screen.
  auto tic = [&](int n) {
    for (int i = 0; i < n; ++i) {
      d->UpdateTic();
      r->Clear();
      d->Draw(*r, r->width / 2, r->height / 2);
    }
  };

  d->SetItem(AddWeapon(u"sword"));
  EXPECT_FALSE(edit->gameObject().activeSelf()) << "only a prismatic cosmetic is edited";

  Weapon* worn = AddWeapon(u"bow");
  auto* prism = Make<PrismaticCosmetic>("Prism");
  prism->id = u"prism";
  prism->targetItem = std::make_shared<CosmeticItemEntry>(u"bow", ItemData::Element::Stone);
  // The cosmetic counts as worn by the bow through this group id, while the handle set below is
  // the look the weapon has already found.
  prism->targetItem->appliedGroupId = worn->GetGroupId();
  prism->customColor = engine::Color(0, 0, 1, 1);
  worn->cosmetic = engine::Handle<Cosmetic>(prism);
  d->SetItem(prism);
  EXPECT_TRUE(edit->gameObject().activeSelf());
  d->Show();
  tic(20);
  ASSERT_EQ(d->CurrentState(), PS::Idle);
  edit->OnPressed.Raise(edit);
  EXPECT_EQ(d->currentItemDetailsState, DS::ColorPicker);
  EXPECT_TRUE(ColorConstants::Equal(picker->currentColor(), engine::Color(0, 0, 1, 1))) << "starts from its colour";
  tic(20);
  EXPECT_TRUE(picker->IsShowing());

  picker->SetCurrentColor(engine::Color(1, 0, 0, 1));
  // The picker holds the new colour at once, but the cosmetic receives it on the dialog's tic.
  tic(1);
  EXPECT_TRUE(ColorConstants::Equal(prism->customColor, engine::Color(1, 0, 0, 1))) << "the colour follows live";
  EXPECT_TRUE(ColorConstants::Equal(d->edgeSymbols.color, prism->GetCosmeticLabelColor(nullptr)));
  EXPECT_TRUE(worn->cosmetic) << "the weapon keeps its look while the picker is open";

  d->OnClickedOutside.Raise();
  EXPECT_EQ(d->CurrentState(), PS::Idle) << "a click outside closes the picker, not the details";
  // The picker takes some tics to slide out; its closing is what returns the details to Normal and
  // drops the weapon's handle.
  tic(20);
  EXPECT_EQ(picker->CurrentState(), PS::Disabled);
  EXPECT_EQ(d->currentItemDetailsState, DS::Normal);
  EXPECT_FALSE(worn->cosmetic) << "the weapon looks its cosmetic up again, in the new colour";

  edit->OnPressed.Raise(edit);
  // Forces the dialog into Idle with the picker just opened, to check that this way out resets the
  // inner state too.
  d->SetState(PS::Idle);
  EXPECT_EQ(d->currentItemDetailsState, DS::Normal) << "entering Idle leaves the picker's state";
  errors.clear();
}

}  // namespace
}  // namespace glyphrun::uitest
