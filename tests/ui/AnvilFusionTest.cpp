// The shipped anvil over a bare inventory: the slots and their count, the gem cost, how often a
// fusion repeats, the automation's end when a press does not start a fusion, the skip and its
// vetoes, lost items, their ingredients and the heap of them poured before a boost, and the
// workstation list's states.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "actors/LostBoostPoints.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemComponents.h"
#include "render/sprites/IconLoader.h"
#include "render/sprites/SpriteDump.h"
#include "ui/ItemScreenFixture.h"
#include "ui/PlusMinusButtons.h"
#include "ui/screens/workstations/AnvilMakeAnotherDialog.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/LostBoostIngredientsDialog.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun::uitest {
namespace {

using AS = AnvilScreen::State;
using Step = AnvilScreen::Step;

// Drives the shipped anvil template step by step: SetUp shows it and tics it to Idle, then the
// tests fill its slots, call its button handlers directly and read back its state, labels and
// counts. The inventory, the renderer and the list of logged errors come from the base fixture and
// are shared by the helpers. Time moves only when a test calls for it, through Tic, TicUntil or
// Frame. Results that need no real fusion are written by hand, while the skip test registers its
// own items and recipe.
class AnvilFusionTest : public ItemScreenFixture {
 protected:
  void SetUp() override {
    ItemScreenFixture::SetUp();
    LoadEnglish();
    anvil = FromTemplate<AnvilScreen>("UI/Workstations/Anvil");
    Frame();
    anvil->Show();
    TicUntil(AS::Idle);
  }
  // Gives up quietly after the limit, so a test that depends on the state has to check it
  // afterwards.
  void TicUntil(AS s, int limit = 400) {
    for (int i = 0; i < limit && anvil->CurrentState() != s; ++i) Tic();
  }
  // Clears before drawing, so that a dump shows this tic's picture and nothing left from the one
  // before.
  void Tic() {
    anvil->UpdateTic();
    r->Clear();
    anvil->Draw(*r, r->width / 2, 1);
  }
  // Returns what AddItem hands back and not the gem made here, so tests work with the item the
  // inventory reports.
  Item* Gem(const std::u16string& id, int level, int count) {
    auto* it = Make<Weapon>("Gem");
    it->id = id;
    it->level = level;
    it->isBigGem = true;
    it->handType = Weapon::HandType::CannotEquip;
    return inventory->AddItem(it, count, false);
  }
  AnvilScreen* anvil = nullptr;
};

TEST_F(AnvilFusionTest, GemFusionsCostCrystalPowderLevelByLevel) {
  struct Case {
    int firstLevel, secondLevel, count, cost;
  };
  // The costs build on one pair of level 1 at 5, of level 2 at 40 and of level 4 at 100. Count is
  // the number from the second slot: in the second row 1 + 3 gems make two pairs at 5 and then one
  // at 40, 50 in all.
  const Case cases[] = {
      {1, 1, 1, 5},    // one pair of level 1
      {1, 1, 3, 50},   // two pairs of 1, then one pair of 2
      {4, 2, 2, 140},  // 2 + 2 = 4 at 40, then 4 + 4 at 100
      {4, 4, 3, 100},  // 16 is capped at 8: one level-4 gem used
      {1, 2, 1, 0},    // a lower first gem costs nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cost);
    // Gems of one level are one stack, given to both slots.
    Item* first = Gem(u"ruby_gem", c.firstLevel, 9);
    // With equal levels both slots hold the same stack, so its 9 copies cover the one in the first
    // slot as well as the count.
    Item* second = c.firstLevel == c.secondLevel ? first : Gem(u"ruby_gem", c.secondLevel, 8);
    anvil->SetFirstSlot(first);
    anvil->SetSecondSlot(second);
    anvil->SetSecondSlotCount(c.count);
    EXPECT_EQ(anvil->GetAdditionalFuseCost(), c.cost);
    EXPECT_EQ(anvil->fuseCostLabel.Value(),
              c.cost > 0 ? u"\u2026:\u2026" + std::u16string(ToText(c.cost)) : u"");
    // The rows reuse one gem id, so stacks left behind would mix with those of the next row. The
    // shared stack must be removed only once.
    inventory->RemoveItem(first, first->count);
    if (second != first) inventory->RemoveItem(second, second->count);
    anvil->SetFirstSlot(nullptr);
    anvil->SetSecondSlot(nullptr);
  }
  Item* a = Gem(u"opal_gem", 1, 1);
  Item* b = Gem(u"opal_gem", 3, 1);
  anvil->SetFirstSlot(a);
  anvil->SetSecondSlot(b);
  EXPECT_EQ(anvil->GetAdditionalFuseCost(), 0) << "3 is no whole step from 1 to 4";

  // The cost under the fuse button's label, the button a row taller.
  Item* pair = Gem(u"ruby_gem", 1, 2);
  // Two copies are the least that can fill both slots from one stack.
  anvil->SetFirstSlot(pair);
  anvil->SetSecondSlot(pair);
  // The item list and the anvil are both brought up to date before the picture is compared.
  anvil->itemScreen->UpdateContents();
  Tic();
  ExpectGolden("anvil_gem_cost", Dump(0, 12));
}

TEST_F(AnvilFusionTest, TooLittlePowderBlinksTheCostAndChangesNothing) {
  Item* first = Gem(u"ruby_gem", 1, 1);
  // Made at level 7 so that it stays a stack apart from the first gem, then lowered to 1 so that
  // the pair costs 5.
  Item* second = Gem(u"ruby_gem", 7, 3);
  second->level = 1;
  anvil->SetFirstSlot(first);
  anvil->SetSecondSlot(second);
  ASSERT_EQ(anvil->GetAdditionalFuseCost(), 5);
  // One less than the cost, to test the nearest amount that must fail.
  AddItem(u"crystal_powder", 4);
  anvil->HandleFuseButtonPressed(nullptr);
  EXPECT_EQ(anvil->CurrentState(), AS::Idle);
  // The press only starts the blink counter: the state stays Idle and the 4 powder are not spent.
  EXPECT_EQ(anvil->insufficientFuseCostCounter, 18);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::CrystalPowder), 4);
}

TEST_F(AnvilFusionTest, TheSecondSlotCountFollowsTheLimitAndTheButtons) {
  Weapon* swords = AddWeapon(u"sword", Weapon::HandType::LeftOrRight, 6);
  anvil->SetFirstSlot(swords);
  anvil->SetSecondSlot(swords);
  EXPECT_EQ(anvil->CurrentStep(), Step::BothSlotsFilled);
  // One of the 6 swords is taken by the first slot, which leaves 5 for the second.
  EXPECT_EQ(anvil->GetSecondSlotCountLimit(), 5) << "one stack in both slots: its count minus 1";
  anvil->SetSecondSlot(swords);
  EXPECT_EQ(anvil->SecondSlotCount(), 2) << "set again: one more";
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::LeftShift, true);
  // The second argument tells a held button's repeat from a single press; these are single
  // presses. 2 doubles to 4, and 8 is then cut to the limit of 5.
  anvil->HandlePlusPressed(nullptr, false);
  EXPECT_EQ(anvil->SecondSlotCount(), 4) << "Shift doubles";
  anvil->HandlePlusPressed(nullptr, false);
  EXPECT_EQ(anvil->SecondSlotCount(), 5) << "never past the limit";
  // Half of 5 is 2 in whole numbers, and 5 - 2 leaves 3.
  anvil->HandleMinusPressed(nullptr, false);
  EXPECT_EQ(anvil->SecondSlotCount(), 3) << "Shift halves, toward zero";
  // Shift is released here so that the repeat steps below are not doubled or halved.
  engine::Input::KeyEvent(engine::KeyCode::LeftShift, false);
  engine::Input::BeginFrame();

  Weapon* many = AddWeapon(u"axe", Weapon::HandType::LeftOrRight, 300);
  Weapon* one = AddWeapon(u"axe_head", Weapon::HandType::LeftOrRight, 1);
  anvil->SetFirstSlot(one);
  anvil->SetSecondSlot(many);
  EXPECT_EQ(anvil->GetSecondSlotCountLimit(), 1) << "different ids";
  // Now the ids match but the stacks are still two, so nothing is held back for the first slot and
  // all 300 may be used.
  one->id = u"axe";
  one->level = 2;
  EXPECT_EQ(anvil->GetSecondSlotCountLimit(), 300);
  anvil->SetSecondSlotCount(60);
  anvil->HandlePlusPressed(nullptr, true);
  EXPECT_EQ(anvil->SecondSlotCount(), 71) << "a repeat above 49 steps by 11";
  // 101 - 11 = 90, whereas exactly 100 steps by 1 to 99: the two checks sit on either side of that
  // edge.
  anvil->SetSecondSlotCount(101);
  anvil->HandleMinusPressed(nullptr, true);
  EXPECT_EQ(anvil->SecondSlotCount(), 90);
  anvil->SetSecondSlotCount(100);
  anvil->HandleMinusPressed(nullptr, true);
  EXPECT_EQ(anvil->SecondSlotCount(), 99) << "at 100 a repeat steps by 1";

  many->level = 512;  // display level 9 and more: no count buttons, one copy
  // The slot is emptied first because setting the same item again would add one to the count
  // instead of starting afresh. The second round shows that a count of 5 set by hand does not
  // survive a refill.
  anvil->SetSecondSlot(nullptr);
  anvil->SetSecondSlot(many);
  anvil->SetSecondSlotCount(5);
  anvil->SetSecondSlot(nullptr);
  anvil->SetSecondSlot(many);
  EXPECT_FALSE(anvil->plusMinusButtons->showing);
  EXPECT_EQ(anvil->SecondSlotCount(), 1);
}

TEST_F(AnvilFusionTest, ALostItemDroppedInTheSecondSlotLandsInTheFirst) {
  Weapon* lost = AddWeapon(u"lost_blade");
  lost->isLost = true;
  // Both slots are empty at this point; the lost item must end up in the first and leave the
  // second free.
  anvil->SetSecondSlot(lost);
  EXPECT_EQ(anvil->FirstSlot(), lost);
  EXPECT_EQ(anvil->SecondSlot(), nullptr);
  EXPECT_EQ(anvil->CurrentStep(), Step::LostItem);
}

TEST_F(AnvilFusionTest, RepetitionsCountTheStacksThatAreLeft) {
  Weapon* swords = AddWeapon(u"sword", Weapon::HandType::LeftOrRight, 7);
  Weapon* made = Make<Weapon>("Made");
  made->id = u"great_sword";
  // The result is filled in by hand and nothing is fused, so the stacks keep their full counts for
  // the calculation.
  ItemFactory::Result fused;
  fused.outcome = ItemFactory::Result::Outcome::Fused;
  fused.itemA = swords;
  fused.itemB = swords;
  fused.itemA_count = 1;
  fused.itemB_count = 1;
  fused.resultingItem = made;
  // A and B are the same stack, so a repeat needs 1 + 1 copies: 7 / 2 = 3, with one sword over.
  EXPECT_EQ(AnvilScreen::HowManyTimesCouldBeRepeated(fused), 3) << "one stack of 7, two a time";

  Weapon* base = AddWeapon(u"axe", Weapon::HandType::LeftOrRight, 10);
  Weapon* ore = AddWeapon(u"ore", Weapon::HandType::LeftOrRight, 10);
  fused.itemA = base;
  fused.itemB = ore;
  fused.itemB_count = 5;
  fused.itemB_remainder = 2;
  // Of the 5 copies of B, 2 come back, so a repeat uses 3. A would last 10 times and B 10 / 3 = 3
  // times, and the smaller number counts.
  EXPECT_EQ(AnvilScreen::HowManyTimesCouldBeRepeated(fused), 3) << "3 copies of B a time";
  made->isBigGem = true;
  EXPECT_EQ(AnvilScreen::HowManyTimesCouldBeRepeated(fused), 0) << "gems never repeat";
}

TEST_F(AnvilFusionTest, AnAutomatedPressThatStartsNoFusionEndsTheRunAndAVetoShowsOnce) {
  Weapon* swords = AddWeapon(u"sword", Weapon::HandType::LeftOrRight, 9);
  int vetoes = 0;
  // Subscribers stop a craft by setting craftInterrupted during the event; the counter shows how
  // often the anvil asked.
  anvil->OnPreFuse.Subscribe([&](Item*, Item*, int) {
    ++vetoes;
    anvil->craftInterrupted = true;
  });
  // Stands for a fusion already made, which is what an automated run repeats.
  anvil->result.outcome = ItemFactory::Result::Outcome::Fused;
  anvil->result.itemA = swords;
  anvil->result.itemB = swords;
  anvil->result.itemA_count = 1;
  anvil->result.itemB_count = 1;
  AnvilMakeAnotherDialog* dialog = anvil->makeAnotherDialog.get();
  ASSERT_NE(dialog, nullptr);
  dialog->automationEnabled = true;
  dialog->amountToMake = 4;
  anvil->SetupRemainingAutomatedLabel();
  EXPECT_EQ(anvil->automatedCountLabel.Value(), u" 0 / 4 ");
  // Enters the run at the step that leads to a press, without going through the dialog.
  anvil->SetState(AS::AutomatedCraftStep1);
  TicUntil(AS::Idle, 50);
  // TicUntil would also return after 50 tics in another state, so Idle is checked by itself.
  EXPECT_EQ(anvil->CurrentState(), AS::Idle) << "the run ends instead of pressing for ever";
  // A run that went on after the veto would ask again and raise this number.
  EXPECT_EQ(vetoes, 1);
  EXPECT_FALSE(dialog->automationEnabled);
  EXPECT_EQ(anvil->automatedCraftedAmount, -1) << "no counter left";
}

TEST_F(AnvilFusionTest, TheSkipMakesEachCraftAfterItsOwnPreFuseAndAVetoEndsIt) {
  // Emptied at the start so that the loop at the end reports only errors raised by this test.
  errors.clear();  // the bare hero's missing fists
  RegisterItemComponents();
  auto* factory = Make<ItemFactory>("ItemFactory");
  // A deque keeps references to its elements valid as it grows, and AddPrefab is handed a
  // reference to the newest one on each round.
  std::deque<engine::Template> prototypes;
  std::string error;
  for (const char16_t* text : {u"{type:Weapon,id:sword,displayName:Sword}", u"{type:Weapon,id:stones}",
                               u"{type:Weapon,id:axe,displayName:Axe}"}) {
    auto parsed = engine::Templates::Parse(text, "test", error);
    ASSERT_TRUE(parsed) << error;
    prototypes.push_back(std::move(*parsed));
    factory->AddPrefab(prototypes.back(), "test");
  }
  // The only recipe: a sword and stones make an axe.
  factory->ReadItemList(u"{filePaths:[],combinations:[{itemA:sword,itemB:stones,result:axe}]}");
  Item* swords = inventory->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 1), 6, false);
  Item* stones = inventory->AddItem(ItemFactory::MakeItemWithLevel(u"stones", 1), 6, false);
  // Combining works out the result but leaves the stacks alone, which is why six repeats are still
  // possible afterwards.
  ItemFactory::Result last = ItemFactory::CombineItems(swords, stones, 1, 1);
  ASSERT_EQ(last.outcome, ItemFactory::Result::Outcome::Fused);
  ASSERT_EQ(AnvilScreen::HowManyTimesCouldBeRepeated(last), 6);

  int asked = 0, fused = 0;
  anvil->OnPreFuse.Subscribe([&](Item* a, Item* b, int count) {
    EXPECT_EQ(a, swords);
    EXPECT_EQ(b, stones);
    EXPECT_EQ(count, 1);
    // The quest board's script lets two crafts through, then stops the third.
    anvil->craftInterrupted = ++asked == 3;
  });
  anvil->OnFuse.Subscribe([&](const ItemFactory::Result&) { ++fused; });
  AnvilMakeAnotherDialog* dialog = anvil->makeAnotherDialog.get();
  dialog->automationEnabled = true;
  dialog->amountToMake = 5;
  anvil->wteSkipDesired = true;
  // Five crafts are wanted, but the third question is vetoed: two are made, each stack drops from
  // 6 to 4 and two axes appear. The veto also clears the amount, the automation and the skip
  // request.
  anvil->ProcessWTESkip(last);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(fused, 2) << "crafts before the veto are made and announced";
  EXPECT_EQ(anvil->craftCount, 2);
  EXPECT_EQ(swords->count, 4);
  EXPECT_EQ(stones->count, 4);
  Item* axes = inventory->GetFirstItemWithId(u"axe");
  ASSERT_NE(axes, nullptr);
  EXPECT_EQ(axes->count, 2);
  EXPECT_EQ(anvil->FirstSlot(), axes);
  EXPECT_EQ(dialog->amountToMake, 0);
  EXPECT_FALSE(dialog->automationEnabled);
  EXPECT_FALSE(anvil->wteSkipDesired);

  // Without a veto the skip makes every remaining craft, down to the last ingredients.
  asked = 0;
  // Without the vetoing subscriber nothing counts the questions any more, so from here on the
  // crafts are followed through fused.
  anvil->OnPreFuse.Clear();
  dialog->amountToMake = 4;
  // The four crafts use up the 4 swords and 4 stones left, and the totals go from 2 to 6. The
  // swords are then looked up by id, not through the old pointer, because their stack is used up.
  anvil->CompleteMassCrafting(last);
  EXPECT_EQ(fused, 6);
  EXPECT_EQ(axes->count, 6);
  EXPECT_FALSE(inventory->HasItemById(u"sword"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(AnvilFusionTest, TheSkipIsOfferedFrom30RemainingCrafts) {
  AnvilMakeAnotherDialog* dialog = anvil->makeAnotherDialog.get();
  dialog->automationEnabled = true;
  // The two thresholds are tested at their edges: 29 against 30 for the skip, and 1 for automation
  // as a whole.
  dialog->amountToMake = 29;
  EXPECT_TRUE(anvil->IsAutomating());
  EXPECT_FALSE(anvil->IsMassAutomating());
  dialog->amountToMake = 30;
  EXPECT_TRUE(anvil->IsMassAutomating());
  dialog->amountToMake = 1;
  EXPECT_FALSE(anvil->IsAutomating()) << "the last craft runs as a single one";
}

TEST_F(AnvilFusionTest, LostBoostPricesAllowancesAndPercentages) {
  LostBoostIngredientsDialog* d = anvil->lostItemBoostDialog.get();
  ASSERT_NE(d, nullptr);
  d->boostsUsed = 2;
  // Two boosts are used, so the next is number 3: 3 * 100 = 300.
  EXPECT_EQ(d->ComputeBoostPointsCost(), 300) << "the third boost at 100 a boost";
  struct Case {
    double p;
    const char16_t* text;
  };
  // The text has one decimal and is padded to a common width. 0.0004 is 0.04 percent and shows as
  // a plain 0, and 1.2 is held at 100.
  for (const Case c :
       {Case{0.0523, u" 5.2%"}, Case{0.5, u"50.0%"}, Case{0.0004, u" 0%"}, Case{1.2, u" 100%"}}) {
    EXPECT_EQ(LostBoostIngredientsDialog::ConvertPercentageToString(c.p), c.text) << c.p;
  }
  Weapon* lost = AddWeapon(u"lost_blade");
  lost->isLost = true;
  // The allowances add up from display level 6: 1 boost at level 6 and 1 + 2 = 3 at level 7. Two
  // used boosts therefore leave one, and three leave none.
  d->_lostBoostsPerLevel = {1, 2};
  ItemFactory::SetItemLevelByDisplayLevel(*lost, 5);
  EXPECT_FALSE(d->CanLostItemBeBoosted(lost)) << "below display level 6";
  ItemFactory::SetItemLevelByDisplayLevel(*lost, 7);
  lost->lostBoostsUsed = 2;
  EXPECT_TRUE(d->CanLostItemBeBoosted(lost));
  lost->lostBoostsUsed = 3;
  EXPECT_FALSE(d->CanLostItemBeBoosted(lost)) << "1 + 2 boosts at display level 7";
  // With a price of 0 the cost comes out below 1, is raised to 1 and is logged as an error, which
  // is then cleared as expected.
  d->lostBoostPointsCost = 0;
  d->boostsUsed = 0;
  EXPECT_EQ(d->ComputeBoostPointsCost(), 1);
  EXPECT_FALSE(errors.empty()) << "a cost below 1 is an error";
  errors.clear();
}

TEST_F(AnvilFusionTest, TenIngredientsLeaveNoAddButtonAndZeroRemovesOne) {
  LostBoostIngredientsDialog* d = anvil->lostItemBoostDialog.get();
  Weapon* lost = AddWeapon(u"lost_blade");
  lost->isLost = true;
  d->Show(lost);
  // Set far out of reach, so that the price does not get in the way while the row is filled.
  d->lostBoostPointsCost = 1000000;
  std::vector<Item*> ingredients;
  // The letters a to j give ten different ids and so ten separate stacks.
  for (int i = 0; i < 10; ++i) ingredients.push_back(AddItem(u"bone" + std::u16string(1, u'a' + i), 3));
  for (int i = 0; i < 9; ++i) d->SetIngredientAmount(ingredients[static_cast<size_t>(i)], 2);
  EXPECT_EQ(d->ingredientButtons.size(), 10u) << "nine slots and the add button";
  EXPECT_TRUE(d->HasAddButton());
  d->SetIngredientAmount(ingredients[9], 1);
  // Still 10 buttons, as the tenth ingredient takes the add button's place; the size alone would
  // not show the change, so HasAddButton is asked too.
  EXPECT_EQ(d->ingredientButtons.size(), 10u);
  EXPECT_FALSE(d->HasAddButton()) << "ten ingredients fill the row";
  r->Clear();
  // Set directly, so the dialog is drawn idle without ticking through its opening.
  d->SetCurrentState(DialogNineSlice::State::Idle);
  d->Draw(*r, r->width / 2, 0);
  ExpectGolden("anvil_ten_ingredients", Dump(11, 16));
  // An amount of zero takes the ingredient out of the list, and the freed place brings the add
  // button back.
  d->SetIngredientAmount(ingredients[0], 0);
  EXPECT_EQ(d->ingredientAmounts.size(), 9u);
  EXPECT_TRUE(d->HasAddButton());
  d->Cancel();
  EXPECT_TRUE(d->ingredientAmounts.empty());
}

TEST_F(AnvilFusionTest, AnIngredientsCountStartsAtZeroAndStopsAtWhatIsOwnedOrNeeded) {
  LostBoostIngredientCountDialog* c = anvil->lostItemBoostDialog->ingredientCountDialog.get();
  ASSERT_NE(c, nullptr);
  // Makes an ingredient worth the given points a copy. Start is called by hand once the amount is
  // set.
  auto worth = [this](int points, int count) {
    Item* item = AddItem(u"bone" + std::u16string(ToText(points)), count);
    auto* p = item->gameObject().AddComponent<LostBoostPoints>();
    p->amount = points;
    p->Start();
    return item;
  };
  struct Case {
    int points, owned, without, goal, max;
  };
  // The maximum is (goal - without) / points rounded up, but no more than is owned. In the second
  // row (100 - 80) / 40 = 0.5 gives 1; in the third 100 / 30 gives 4, and in the last the 2 owned
  // copies cut that down.
  const Case cases[] = {
      {10, 1, 0, 100, 1},   // a single copy owned
      {40, 9, 80, 100, 1},  // one copy pays the rest
      {30, 9, 0, 100, 4},   // 100 / 30 rounded up
      {30, 2, 0, 100, 2},   // no more than owned
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.max);
    Item* item = worth(k.points, k.owned);
    c->Show(item, 0, k.without, k.goal);
    EXPECT_EQ(c->maxAmount, k.max);
    EXPECT_EQ(c->amountToAdd, 0);
    // Five presses are more than the largest maximum of 4, so each row runs into its limit.
    for (int i = 0; i < 5; ++i) c->HandlePlusButtonPressed(nullptr, false);
    EXPECT_EQ(c->amountToAdd, k.max);
    // The last two rows share the id "bone30"; a stack left over would add to the next row's owned
    // count.
    inventory->RemoveItem(item, item->count);
    Frame();
  }
  errors.clear();
  // Zero points would mean dividing by zero, so the dialog has to settle on 0 and log exactly one
  // error.
  c->Show(worth(0, 3), 0, 0, 100);
  EXPECT_EQ(c->maxAmount, 0) << "an ingredient worth nothing gives nothing";
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
}

TEST_F(AnvilFusionTest, TheBoostPoursEachIngredientsIconsAndStopsOnceTheBoostIsDone) {
  SpriteDump* dump = anvil->boostIngredientDump.get();
  ASSERT_NE(dump, nullptr) << "the shipped anvil carries its dump";
  FromTemplate<IconLoader>("Sprites/Icons/IconLoader");
  LostBoostIngredientsDialog* d = anvil->lostItemBoostDialog.get();
  Weapon* lost = AddWeapon(u"lost_blade");
  lost->isLost = true;
  anvil->SetFirstSlot(lost);
  d->Show(lost);
  // The two ingredients are worth 3 + 25 = 28 points, more than the 10 asked.
  d->lostBoostPointsCost = 10;
  auto worth = [this](const std::u16string& id, int count, const char16_t* icon) {
    Item* item = AddItem(id, count);
    item->iconPath = icon;
    auto* p = item->gameObject().AddComponent<LostBoostPoints>();
    p->amount = 1;
    p->Start();
    return item;
  };
  // Below 4 every copy flies; from 4 on a tenth plus two (3 and 4 copies here).
  d->SetIngredientAmount(worth(u"bone_few", 3, u"Sprites/Icons/sword"), 3);
  d->SetIngredientAmount(worth(u"bone_many", 25, u"Sprites/Icons/treasure_1"), 25);
  anvil->SetState(AS::LostItemDumpIngredients);
  // All 3 of the small stack, plus 25 / 10 + 2 = 4 of the large one, make 7 icons.
  EXPECT_EQ(dump->amountTotal, 7);
  EXPECT_TRUE(dump->enabled());
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(dump->amountSpawned, 7) << "every copy thrown within its total time";
  TicUntil(AS::LostItemBoost2);
  // Asserted because TicUntil may stop at its limit; the checks after it mean nothing in another
  // state.
  ASSERT_EQ(anvil->CurrentState(), AS::LostItemBoost2);
  EXPECT_FALSE(dump->enabled()) << "the dump stops when the boost is done";
  EXPECT_EQ(lost->lostBoostsUsed, 1);
}

TEST_F(AnvilFusionTest, TheIdleAnvilAndTheWorkstationNumbers) {
  AddWeapon(u"sword", Weapon::HandType::LeftOrRight, 2);
  anvil->itemScreen->UpdateContents();
  Tic();
  ExpectGolden("anvil_idle", Dump(0, 12));
  // The idle anvil reports 3, and the workstation list below adds 100 for its anvil state, which
  // makes 103.
  EXPECT_EQ(anvil->GetStateNumericRepresentation(), 3);

  auto* list = Make<WorkstationScreen>("Workstation");
  list->anvilScreen = engine::Handle<AnvilScreen>(anvil);
  list->SetState(WorkstationScreen::State::Anvil);
  TicUntil(AS::Idle);
  EXPECT_EQ(list->GetStateNumericRepresentation(), 103);
  EXPECT_TRUE(list->ShouldDrawMoneyHUD());
  // The field is written directly, which skips whatever SetState does on entering a screen; only
  // the number and the money display are under test.
  list->currentState = WorkstationScreen::State::ZidaRader;
  EXPECT_EQ(list->GetStateNumericRepresentation(), 500);
  EXPECT_FALSE(list->ShouldDrawMoneyHUD());
  // This one goes through SetState, because the fallback to Normal happens there.
  list->SetState(WorkstationScreen::State::TalentTree);
  EXPECT_EQ(list->currentState, WorkstationScreen::State::Normal) << "no talent tree controller";
  EXPECT_EQ(WorkstationScreen::StateForQuestId(u"adorn"), WorkstationScreen::State::GemScreen);
  EXPECT_EQ(WorkstationScreen::StateForQuestId(u"upgrade_cauldron"), std::nullopt);

  // Opens the anvil again from Normal and waits until it is idle, the state in which Escape closes
  // it.
  list->SetState(WorkstationScreen::State::Anvil);
  TicUntil(AS::Idle);
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(anvil->CurrentState(), AS::Out) << "Escape closes the idle anvil";
  // From here the list's own tics carry the closing through: the anvil goes from Out to Disabled
  // and the list returns to Normal. The bound of 100 turns a hang into a failed check.
  for (int i = 0; i < 100 && list->currentState != WorkstationScreen::State::Normal; ++i) list->UpdateTic();
  EXPECT_EQ(list->currentState, WorkstationScreen::State::Normal);
  EXPECT_EQ(anvil->CurrentState(), AS::Disabled);
}

}  // namespace
}  // namespace glyphrun::uitest
