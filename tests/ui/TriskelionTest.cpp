// The shipped triskelion over a bare inventory: how picked items fill the slots, what a fusion
// costs and where its bar goes, the fusion itself, the info and the flash; and its fuse-more
// planner: the greedy plans, the estimate, the rows, and automated runs with their price.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/Templates.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemComponents.h"
#include "items/ItemFactory.h"
#include "persistence/PersistenceComponents.h"
#include "persistence/screens/SettingsToggleButton.h"
#include "ui/ItemScreenFixture.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/EnchantmentProgressBar.h"
#include "ui/screens/workstations/TriskelionFuseMoreDialog.h"
#include "ui/screens/workstations/TriskelionScreen.h"

namespace glyphrun::uitest {
namespace {

using TS = TriskelionScreen::TriskelionState;
using Rarity = ItemData::Rarity;

// Plays the triskelion screen without its item popup: items are made from small in-memory
// templates, put into the inventory and handed to slots through Place, then the tests press
// handlers and count tics. The screen and its fuse-more dialog come from one template, so planner
// tests can call the dialog directly or reach it through the screen. Ki and petals are owned in
// the inventory singletons and must be added before a fusion can start. Because Place and direct
// inventory changes skip parts of the normal flow, tests call the matching Update method
// themselves where a result depends on it. TriskelionPlanTest adds a ready layout and a confirmed
// plan for the automated runs.
class TriskelionTest : public ItemScreenFixture {
 protected:
  void SetUp() override {
    ItemScreenFixture::SetUp();
    RegisterItemComponents();
    RegisterPersistenceComponents();
    LoadEnglish();
    errors.clear();  // the bare hero's missing fists
    auto* factory = Make<ItemFactory>("ItemFactory");
    std::string error;
    for (const char16_t* text :
         {u"{type:Weapon,id:sword,displayName:Sword}", u"{type:Weapon,id:dagger,displayName:Dagger}",
          u"{type:Weapon,id:bow,displayName:Bow}", u"{type:Weapon,id:triskelion_stone,handType:CannotEquip}",
          u"{type:Weapon,id:moonbloom_petal,handType:CannotEquip}"}) {
      auto parsed = engine::Templates::Parse(text, "test", error);
      // A fatal failure in SetUp keeps the test body from running, so the tests can use the items
      // and the dialog without checking them again.
      ASSERT_TRUE(parsed) << error;
      prototypes.push_back(std::move(*parsed));
      factory->AddPrefab(prototypes.back(), "test");
    }
    factory->ReadItemList(u"{filePaths:[]}");
    trisk = FromTemplate<TriskelionScreen>("UI/Workstations/Triskelion");
    dialog = trisk->fuseMoreDialog.get();
    ASSERT_NE(dialog, nullptr);
    Frame();
    // Seen before: the info waits for the stone's painting.
    engine::PreferenceStore::Instance().SetString(TriskelionScreen::PLAYER_PREFS_KEY_SAW_TRISKELION_INFO,
                                                  u"true");
    trisk->Show();
    // Lets the opening animation finish, with 60 tics as the limit, so tests start from a screen
    // at rest.
    for (int i = 0; i < 60 && trisk->currentState != PopUpModalScreen::State::Idle; ++i) Tic();
  }
  // One tic followed by a draw. Tests that must not draw yet, such as the one for the flash, call
  // UpdateTic alone.
  void Tic() {
    trisk->UpdateTic();
    r->Clear();
    trisk->Draw(*r, r->width / 2, 0);
  }
  // count copies of an item of that id at that bonus and quality, owned.
  Item* Enchanted(const std::u16string& id, int bonus, int quality, int count = 1) {
    Item* item = ItemFactory::MakeItem(id);
    Rarity rarity(bonus);
    // Replaces the quality that came with the bonus, so a test can ask for more than the least
    // quality of that bonus, for example +3 with quality 7 or +4 with 20.
    rarity.quality = quality;
    item->SetRarity(rarity);
    // Callers keep the item that AddItem returns, not the one made here, since that is the one the
    // inventory answers for.
    return inventory->AddItem(item, count, false);
  }
  Item* PlusOne(const std::u16string& id, int count = 1) { return Enchanted(id, 1, 1, count); }
  void Place(const engine::Handle<ItemSlot>& slot, Item* item) {
    // The handler receives just the item, so the target slot has to be selected first.
    trisk->selectedFrame = slot;
    trisk->HandleItemSelected(item);
  }
  // As drawn: the box takes a new text when it is drawn.
  std::u16string SlotText() {
    r->Clear();
    trisk->Draw(*r, r->width / 2, 0);
    return trisk->slotCountRemaining.Text();
  }

  // AddPrefab is given a reference to the newest element while the loop is still adding. A deque
  // leaves its elements where they are on push_back, where a growing vector would move them.
  std::deque<engine::Template> prototypes;
  TriskelionScreen* trisk = nullptr;
  TriskelionFuseMoreDialog* dialog = nullptr;
};

TEST_F(TriskelionTest, OneStackFillsAsManySlotsAsItHasCopies) {
  Item* daggers = PlusOne(u"dagger", 2);
  Place(trisk->topFrame, daggers);
  Place(trisk->leftFrame, daggers);
  EXPECT_EQ(trisk->topFrame->item(), daggers);
  EXPECT_EQ(trisk->leftFrame->item(), daggers);
  // A third copy is asked of a stack of two: the left slot gives its copy up.
  Place(trisk->rightFrame, daggers);
  EXPECT_EQ(trisk->topFrame->item(), daggers);
  EXPECT_EQ(trisk->leftFrame->item(), nullptr);
  EXPECT_EQ(trisk->rightFrame->item(), daggers);
  // A slot counts its own single copy, not the size of the stack behind it.
  EXPECT_EQ(trisk->rightFrame->count(), 1);
}

TEST_F(TriskelionTest, TheSlotCountTextCountsTheEnchantedSlotsStillEmpty) {
  EXPECT_EQ(SlotText(), u"") << "nothing placed";
  Place(trisk->centerFrame, PlusOne(u"sword"));
  // The centre is one of four slots, so three are open; with top and left filled as well, one
  // remains, and canFuse stays false until that one is taken.
  EXPECT_EQ(SlotText(), u"3 more\nto go");
  Item* daggers = PlusOne(u"dagger", 3);
  Place(trisk->topFrame, daggers);
  Place(trisk->leftFrame, daggers);
  EXPECT_EQ(SlotText(), u"1 more\nto go");
  EXPECT_FALSE(trisk->canFuse);
  Place(trisk->rightFrame, daggers);
  EXPECT_TRUE(trisk->canFuse);
}

// The cost is the quality the centre can still take in. Three +1 daggers bring 3: from quality 1
// that reaches 4, the start of +2, for 3 ki. Two short of the +21 threshold, the same daggers cost
// 2. At the threshold nothing is left to gain and canFuse is false.
TEST_F(TriskelionTest, CostsAndTheBarFollowTheBoostsQualities) {
  struct Case {
    const char* what;
    int bonus, quality;
    int32_t cost;
    float target;
    bool canFuse, max, rainbow;
  };
  // Read from the table, so the second case stays exactly two short of the top whatever the
  // threshold is.
  const int32_t top = Rarity::GetQualityThreshold(21);
  const Case cases[] = {
      {"+1 q1 with three +1 q1 reaches +2 exactly", 1, 1, 3, 1.0f, true, false, false},
      {"close to +21 pays only the room left", 20, top - 2, 2, 1.0f, true, true, true},
      {"at +21 there is nothing to fuse", 21, top, 0, 1.0f, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trisk->Show();
    Place(trisk->centerFrame, Enchanted(u"sword", c.bonus, c.quality));
    Item* daggers = PlusOne(u"dagger", 3);
    for (const auto& slot : {trisk->topFrame, trisk->leftFrame, trisk->rightFrame}) Place(slot, daggers);
    // Place does not go through the return to Idle after a pick, which is where the bar is brought
    // up to date, so the test does it.
    trisk->UpdateProgressBar();
    EXPECT_EQ(trisk->canFuse, c.canFuse);
    // The price is compared just for cases that can fuse; the 0 in the last row is not checked.
    if (c.canFuse) {
      EXPECT_EQ(trisk->fuseKiCost, c.cost);
    }
    EXPECT_FLOAT_EQ(trisk->progressBar->targetPercent(), c.target);
    EXPECT_EQ(trisk->progressBar->maxEnchantment(), c.max);
    EXPECT_EQ(trisk->progressBar->isRainbow, c.rainbow);
    if (c.bonus == 21) {
      EXPECT_EQ(trisk->progressBar->targetFillColor.g, 1.0f) << "white at the top";
    }
  }
}

TEST_F(TriskelionTest, AFusionPaysRaisesTheCentreAndFlashesOnlyWithTheSetting) {
  for (const bool flash : {false, true}) {
    SCOPED_TRACE(flash);
    AdditionalSettings::SetIsScreenFlash(flash);
    trisk->Show();
    InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 5);
    // Read after the top-up because the rounds share one purse: the first goes from 5 to 2, the
    // second starts at 7 and ends at 4.
    const int64_t ki = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
    Place(trisk->centerFrame, PlusOne(u"sword"));
    Item* daggers = PlusOne(u"dagger", 3);
    for (const auto& slot : {trisk->topFrame, trisk->leftFrame, trisk->rightFrame}) Place(slot, daggers);
    trisk->HandleFusePressed();
    ASSERT_EQ(trisk->triskelionState, TS::Fusing);
    EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), ki - 3);
    for (int i = 0; i < 59; ++i) Tic();
    EXPECT_EQ(trisk->triskelionState, TS::Fusing) << "a fusion by hand takes 60 tics";
    // UpdateTic without Tic's draw: the draw further down must be the first one after the fusion,
    // as that is the one that carries the flash.
    trisk->UpdateTic();
    ASSERT_EQ(trisk->triskelionState, TS::Idle);
    Item* centre = trisk->centerFrame->item();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetRarityBonus(), 2);
    // Quality 1 plus one from each of three daggers makes 4, which is the least quality of +2.
    EXPECT_EQ(centre->rarity()->quality, 4);
    EXPECT_TRUE(centre->hasInteracted());
    // The daggers gave their enchantment and came back plain.
    ASSERT_NE(trisk->topFrame->item(), nullptr);
    EXPECT_EQ(trisk->topFrame->item()->GetRarityType(), Rarity::Type::Common);
    r->Clear();
    trisk->Draw(*r, r->width / 2, 0);
    r->ApplyPostEffects();
    // One inverted white frame: the background of every cell turns white.
    EXPECT_EQ(Cell(0, r->height - 1).GetBackground().b == 1.0f, flash);
    r->Clear();
    // Nothing is drawn between Clear and this call, so a white cell here would mean the renderer
    // had kept the effect from the frame before.
    r->ApplyPostEffects();
    EXPECT_NE(Cell(0, r->height - 1).GetBackground().b, 1.0f) << "once only";
  }
}

TEST_F(TriskelionTest, RefusalsAndVetoesChangeNothing) {
  Place(trisk->centerFrame, PlusOne(u"sword"));
  Item* daggers = PlusOne(u"dagger", 3);
  for (const auto& slot : {trisk->topFrame, trisk->leftFrame, trisk->rightFrame}) Place(slot, daggers);
  trisk->HandleFusePressed();
  EXPECT_EQ(trisk->triskelionState, TS::Idle) << "no ki";
  // A refused press starts this counter at 18; the state stays Idle and nothing is taken.
  EXPECT_EQ(trisk->insufficientKiCounter, 18);
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 3);
  // Exactly the price of 3 is now owned, so the subscriber is the one thing that stops this press.
  // The purse still holding 3 afterwards shows that OnPreFuse is heard before payment.
  auto veto = trisk->OnPreFuse.SubscribeScoped(
      [this](Item*, Item*, Item*, Item*) { trisk->craftInterrupted = true; });
  trisk->HandleFusePressed();
  EXPECT_EQ(trisk->triskelionState, TS::Idle);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 3);
  EXPECT_EQ(daggers->count, 3);
}

TEST_F(TriskelionTest, TheSelectionClearsPlainLeftoversOnItsFifteenthTic) {
  // Pressing a slot opens the selection, so this test needs the popup that the others go without.
  ASSERT_NE(FromTemplate<ItemSelectionPopup>("UI/Items/ItemSelectionPopup"), nullptr);
  Frame();
  Place(trisk->centerFrame, PlusOne(u"sword"));
  Item* plain = inventory->AddItem(ItemFactory::MakeItem(u"bow"), 1, false);
  // SetContent puts the plain bow straight into the slot, past the handling of a picked item, to
  // stand for a leftover.
  trisk->topFrame->SetContent(plain, 1);
  trisk->HandleFramePressed(trisk->leftFrame.get());
  ASSERT_EQ(trisk->triskelionState, TS::SelectingItem);
  for (int i = 0; i < 14; ++i) trisk->UpdateTic();
  EXPECT_EQ(trisk->topFrame->item(), plain);
  trisk->UpdateTic();
  EXPECT_EQ(trisk->topFrame->item(), nullptr);
  EXPECT_NE(trisk->centerFrame->item(), nullptr) << "an enchanted item stays";
}

TEST_F(TriskelionTest, TheInfoShowsOnceAndAfterThePainting) {
  // SetUp stored the key as seen, so it has to go before the first-time info can appear.
  engine::PreferenceStore::Instance().DeleteKey(TriskelionScreen::PLAYER_PREFS_KEY_SAW_TRISKELION_INFO);
  trisk->Show();
  EXPECT_EQ(trisk->triskelionState, TS::InfoDialog);
  EXPECT_EQ(
      engine::PreferenceStore::Instance().GetString(TriskelionScreen::PLAYER_PREFS_KEY_SAW_TRISKELION_INFO),
      u"true");
  trisk->Show();
  EXPECT_EQ(trisk->triskelionState, TS::Idle);
  // This flag outranks the stored key, and Show clears it again, so one request gives one info. It
  // is static, so a value left true would carry over to the next screen shown.
  TriskelionScreen::showInfoOnActivate = true;
  trisk->Show();
  EXPECT_EQ(trisk->triskelionState, TS::InfoDialog);
  EXPECT_FALSE(TriskelionScreen::showInfoOnActivate);
}

TEST_F(TriskelionTest, AnUpgradedStoneFusesTheSecondEnchantmentForPetals) {
  Item* sword = ItemFactory::MakeItem(u"sword");
  // The two enchantments hold separate bonuses and qualities: +5 in the first, +1 in the second.
  // The fusion must raise the second and leave the first at +5.
  Rarity first(5), second(1);
  first.quality = Rarity::GetQualityThreshold(5);
  second.quality = 1;
  sword->SetRarity(first);
  sword->SetSecondRarity(second);
  sword = inventory->AddItem(sword, 1, false);
  Item* daggers = PlusOne(u"dagger", 3);
  Place(trisk->centerFrame, sword);
  for (const auto& slot : {trisk->topFrame, trisk->leftFrame, trisk->rightFrame}) Place(slot, daggers);
  EXPECT_FALSE(trisk->canToggle) << "a stone of level 1";
  Item* stone = ItemFactory::MakeItem(u"triskelion_stone");
  // The level is what unlocks the toggle. The stone just has to be owned; it goes into no slot.
  stone->level = 2;
  inventory->AddItem(stone, 1, false);
  // The stone came in after the centre was placed, so the toggle's condition has to be worked out
  // again.
  trisk->UpdateCanToggle();
  ASSERT_TRUE(trisk->canToggle);
  // Setting the button and calling its handler together make up one press.
  trisk->enchantmentToggleButton->SetIsOn(true);
  trisk->HandleEnchantmentTogglePressed();
  // Quality 1 + 3 reaches +2 of the second enchantment: one petal, no ki.
  EXPECT_EQ(trisk->fuseKiCost, 0);
  EXPECT_EQ(trisk->fusePetalCost, 1);
  EXPECT_EQ(trisk->petalCostLabel.Value(), u"-1");
  EXPECT_FLOAT_EQ(trisk->progressBar->targetPercent(), 1.0f);
  EXPECT_EQ(trisk->totalPetalsLabel.Value(), u"0");
  trisk->HandleFusePressed();
  EXPECT_EQ(trisk->triskelionState, TS::Idle) << "no petals";
  EXPECT_EQ(trisk->insufficientPetalCounter, 18);

  // Two petals for a price of one, so the label and the stack can both be seen going down to 1.
  Item* petals = inventory->AddItem(ItemFactory::MakeItem(u"moonbloom_petal"), 2, false);
  trisk->HandleFusePressed();
  ASSERT_EQ(trisk->triskelionState, TS::Fusing);
  EXPECT_EQ(petals->count, 1);
  EXPECT_EQ(trisk->totalPetalsLabel.Value(), u"1");
  for (int i = 0; i < 60; ++i) trisk->UpdateTic();
  ASSERT_EQ(trisk->triskelionState, TS::Idle);
  Item* made = trisk->centerFrame->item();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRarityBonus(), 5) << "the first enchantment is left alone";
  EXPECT_EQ(made->GetSecondRarityBonus(), 2);
  // A new centre starts on the first enchantment again.
  Place(trisk->centerFrame, made);
  EXPECT_FALSE(trisk->IsSecondEnchantmentOn());

  // The grown stone's info says so, with the stone's picture.
  TriskelionScreen::showInfoOnActivate = true;
  trisk->Show();
  ASSERT_EQ(trisk->triskelionState, TS::InfoDialog);
  EXPECT_EQ(trisk->infoDialog->icon.get(), trisk->upgradedInfoIcon.get());
  EXPECT_NE(trisk->infoDialog->description.Text().find(u"second enchantment"), std::u16string::npos);
}

// ---- The planner.

TEST_F(TriskelionTest, ThePlannerTakesTheHighestBonusesFirstInThrees) {
  // In owned, a stack of items at the least quality of that bonus; in plan, how many of that bonus
  // the plan must take, with 0 saying that it must take none.
  struct Ingredient {
    int bonus, count;
  };
  struct Case {
    const char* what;
    int targetBonus, targetQuality, steps;
    std::vector<Ingredient> owned;
    bool ok;
    std::vector<Ingredient> plan;
    int32_t cost;
  };
  // An ingredient is worth the least quality of its bonus: +1 gives 1, +2 gives 4. From +3 with
  // quality 7 to +4 at 19 the need is 12, which three +2 meet alone, so the nine +1s stay
  // untouched. A plain target going two steps up needs 4, but fusions take three at a time, so six
  // +1s are used while the price stays 4.
  const Case cases[] = {
      {"three +1 meet a need of 3", 1, 1, 1, {{1, 3}}, true, {{1, 3}}, 3},
      {"a +2 is worth more than the need; two +1 leave 1", 1, 1, 1, {{2, 1}, {1, 2}}, false, {}, 0},
      {"a need of 4 in +1s is topped to 6", 0, 0, 2, {{1, 6}}, true, {{1, 6}}, 4},
      {"with 5 there is no sixth", 0, 0, 2, {{1, 5}}, false, {}, 0},
      {"with 4 neither", 0, 0, 2, {{1, 4}}, false, {}, 0},
      {"higher bonuses first: +3 q7 to +4 needs 12", 3, 7, 1, {{2, 3}, {1, 9}}, true, {{2, 3}, {1, 0}}, 12},
      {"past +21 there is no plan", 20, Rarity::GetQualityThreshold(20), 2, {{1, 30}}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because RemoveItem changes the inventory's own list while the loop runs.
    const Inventory::ItemList owned = inventory->items;
    for (const auto& h : owned)
      if (Item* item = h.get()) inventory->RemoveItem(item);
    Item* target = ItemFactory::MakeItem(u"sword");
    // Bonus 0 leaves the target plain, without a rarity of its own, so its need counts from
    // quality 0.
    if (c.targetBonus > 0) {
      Rarity rarity(c.targetBonus);
      rarity.quality = c.targetQuality;
      target->SetRarity(rarity);
    }
    target = inventory->AddItem(target, 1, false);
    for (const Ingredient& i : c.owned)
      Enchanted(u"dagger", i.bonus, Rarity::GetQualityThreshold(i.bonus), i.count);
    // The dialog serves all the cases, so plans and prices of the case before must go first.
    dialog->selectedEnchantmentStack.clear();
    dialog->kiCostStack.clear();
    // Counts the owned ingredients by bonus. It has to follow the last AddItem, because
    // ComputeUpgrade plans from these counts and not from the inventory as it stands.
    dialog->SimplifyEnchantmentMemory();
    // The stack holds one plan per step, so a plan for step 2 needs an entry below it. With steps
    // 2, one empty entry plus the computed one gives the size of 2 checked below.
    for (int s = 1; s < c.steps; ++s) dialog->selectedEnchantmentStack.push_back({});
    EXPECT_EQ(dialog->ComputeUpgrade(target, c.steps, false), c.ok);
    if (!c.ok) continue;
    ASSERT_EQ(dialog->selectedEnchantmentStack.size(), static_cast<size_t>(c.steps));
    const auto& plan = dialog->selectedEnchantmentStack.back();
    for (const Ingredient& i : c.plan) EXPECT_EQ(plan[i.bonus], i.count) << "bonus " << i.bonus;
    EXPECT_EQ(dialog->kiCostStack.back(), c.cost);
  }
}

TEST_F(TriskelionTest, TheTargetIsNeverItsOwnIngredientAndOnlyPlainLeastQualitiesQualify) {
  Item* own = PlusOne(u"dagger", 3);
  dialog->SimplifyEnchantmentMemory();
  // The count still includes the target; ComputeUpgrade leaves it out later, which makes 3 - 1 = 2
  // against a need of 3.
  EXPECT_EQ(dialog->simplifiedEnchantmentInventory[1], 3);
  EXPECT_FALSE(dialog->ComputeUpgrade(own, 1, false)) << "two others of its stack are not three";
  PlusOne(u"bow");
  // Counted again for the bow: four +1s are owned, and three remain without the target.
  dialog->SimplifyEnchantmentMemory();
  EXPECT_TRUE(dialog->ComputeUpgrade(own, 1, false));

  Item* starred = ItemFactory::MakeItem(u"bow");
  ItemFactory::SetItemLevelByDisplayLevel(*starred, 2);
  Rarity one(1);
  one.quality = 1;
  starred->SetRarity(one);
  EXPECT_FALSE(TriskelionFuseMoreDialog::IsQualifiedAsIngredient(starred)) << "display level 2";
  Item* rich = ItemFactory::MakeItem(u"bow");
  // Quality 3 lies between the 1 that starts +1 and the 4 that starts +2, so the item is still a
  // +1 but would give away its surplus.
  one.quality = 3;
  rich->SetRarity(one);
  EXPECT_FALSE(TriskelionFuseMoreDialog::IsQualifiedAsIngredient(rich))
      << "more than the least quality of +1";
  EXPECT_TRUE(TriskelionFuseMoreDialog::IsQualifiedAsIngredient(own));
}

TEST_F(TriskelionTest, TheEstimateRowsAndLanguageShifts) {
  // Each fusion of three ingredients takes about 0.74 s, and the total is rounded to the nearest
  // second: 9 / 3 * 0.74 = 2.22 gives 2.
  EXPECT_EQ(TriskelionFuseMoreDialog::EstimateSeconds(9), 2);   // 2.22
  EXPECT_EQ(TriskelionFuseMoreDialog::EstimateSeconds(12), 3);  // 2.96
  EXPECT_EQ(TriskelionFuseMoreDialog::EstimateSeconds(3), 1);   // 0.74

  struct Count {
    int32_t from, to;
    std::vector<int32_t> shown;
  };
  // The shown amount moves in steps that shrink with the distance left: 500 with 1345 to go, 50
  // with 845 or 120, 5 with 70 down to 15, and 1 from 10. It counts down the same way and stops at
  // the target without passing it.
  for (const Count& c : std::vector<Count>{{0, 2345, {500, 1000, 1500, 1550, 1600}},
                                           {0, 120, {50, 55, 60}},
                                           {30, 0, {25, 20, 15, 10, 9}},
                                           {0, 2, {1, 2, 2}}}) {
    TriskelionFuseMoreDialog::IngredientRow row;
    // A row cannot be set to an amount at once, so it is ticked until it shows the starting one.
    while (row.displayAmount() != c.from) {
      row.SetAmount(c.from);
      row.UpdateTic();
    }
    row.SetAmount(c.to);
    for (const int32_t want : c.shown) {
      row.UpdateTic();
      EXPECT_EQ(row.displayAmount(), want) << c.from << " to " << c.to;
    }
  }
  for (const auto& [language, shift] : std::vector<std::pair<std::u16string, int>>{
           {u"EN", 0}, {u"RU", 1}, {u"FR", -1}, {u"JP", -2}, {u"KR", -4}, {u"ZH-TW", -4}})
    EXPECT_EQ(TriskelionFuseMoreDialog::LanguageAdjustmentFor(language), shift);
}

// Prepares a centre with a known plan and takes it through the planner. LayOut owns the
// ingredients and fills the centre; Confirm opens the dialog, chooses the number of steps and
// accepts. The run itself then advances with the screen's UpdateTic.
class TriskelionPlanTest : public TriskelionTest {
 protected:
  // A +3 of quality 7 and qualified +1s (twelve make one step: four fusions), with eight +4s
  // that hold more than their least quality: entries enough for the fuse-more button.
  void LayOut(int boosts) {
    centre = Enchanted(u"sword", 3, 7);
    PlusOne(u"dagger", boosts);
    // Qualities 20 to 27 all differ, which keeps these as eight separate entries, and being above
    // the least quality of +4 they are not taken as ingredients.
    for (int i = 0; i < 8; ++i)
      Enchanted(i % 2 ? u"bow" : u"sword", 4, Rarity::GetQualityThreshold(4) + 1 + i, 1);
    Place(trisk->centerFrame, centre);
  }
  void Confirm(int steps) {
    trisk->HandleFuseMorePressed();
    ASSERT_EQ(trisk->triskelionState, TS::FuseMoreDialog);
    // The dialog gets time to finish opening, up to 30 tics, before its buttons are pressed.
    for (int i = 0; i < 30 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) Tic();
    for (int s = 0; s < steps; ++s) dialog->HandlePlusPressed();
    dialog->HandleConfirmationButtonPressed();
  }
  Item* centre = nullptr;
};

TEST_F(TriskelionTest, TheFuseMoreButtonNeedsNineBoostEntriesAndAPlan) {
  Item* centre = Enchanted(u"sword", 3, 7);
  PlusOne(u"dagger", 12);
  Place(trisk->centerFrame, centre);
  EXPECT_FALSE(trisk->canFuseMore) << "a plan, but two entries";
  for (const char16_t* id : {u"bow", u"sword"}) Enchanted(id, 2, 4, 1);
  // One above the least quality, so these add entries to the list but nothing to the plan. The two
  // +2s above sit exactly at 4 and do count as ingredients.
  for (int b = 3; b <= 9; ++b) Enchanted(u"bow", b, Rarity::GetQualityThreshold(b) + 1, 1);
  trisk->UpdateCanFuse();
  EXPECT_TRUE(trisk->canFuseMore);
  trisk->centerFrame->SetContent(nullptr, 0);
  trisk->UpdateCanFuse();
  EXPECT_FALSE(trisk->canFuseMore) << "no centre item";
  // Two daggers remain. With the two +2s the centre gets 7 + 4 + 4 + 1 + 1 = 17, short of the 19
  // that +4 needs.
  inventory->RemoveItem(inventory->GetFirstItemWithId(u"dagger"), 10);
  Place(trisk->centerFrame, centre);
  EXPECT_FALSE(trisk->canFuseMore) << "entries enough, but no plan of threes reaches 19";
}

TEST_F(TriskelionPlanTest, PlusPreparesTheNextStepAndMinusDropsIt) {
  LayOut(24);  // +4 takes 12, +5 takes 24, +6 would take 36
  trisk->HandleFuseMorePressed();
  // The stack holds the chosen steps plus one prepared plan, if there is one. That extra plan is
  // what enables plus, even with no step chosen yet.
  ASSERT_EQ(dialog->selectedEnchantmentStack.size(), 1U) << "the plan one step ahead";
  EXPECT_FALSE(dialog->minusButton->enabled());
  EXPECT_TRUE(dialog->plusButton->enabled());
  dialog->HandlePlusPressed();
  EXPECT_EQ(dialog->selectedUpgradeSteps, 1);
  EXPECT_EQ(dialog->totalIngredientCount, 12);
  EXPECT_EQ(dialog->commonRow.currentAmount, 12);
  EXPECT_EQ(dialog->fuseKiCost, 12);
  EXPECT_EQ(dialog->selectedEnchantmentStack.size(), 2U);
  dialog->HandlePlusPressed();
  EXPECT_EQ(dialog->totalIngredientCount, 24);
  EXPECT_FALSE(dialog->plusButton->enabled()) << "twenty-four +1s reach no +6";
  // Two steps are chosen and +6 has no plan, so the stack has no extra entry this time.
  EXPECT_EQ(dialog->selectedEnchantmentStack.size(), 2U);
  dialog->HandleMinusPressed();
  EXPECT_EQ(dialog->totalIngredientCount, 12);
  // Nothing is dropped here: stepping back to one step turns the plan for +5 into the prepared
  // one.
  EXPECT_EQ(dialog->selectedEnchantmentStack.size(), 2U) << "the plan for +5 is again one ahead";
  dialog->HandleMinusPressed();
  EXPECT_EQ(dialog->selectedUpgradeSteps, 0);
  EXPECT_EQ(dialog->selectedEnchantmentStack.size(), 1U)
      << "minus dropped the plan prepared for the next step";
  EXPECT_EQ(dialog->totalIngredientCount, 0);
}

TEST_F(TriskelionPlanTest, ARunOfTwelveWaitsNineteenTicsThriceThenSixtyAndPaysOnce) {
  LayOut(12);
  // The plan costs 12, so 8 must be left over. A second payment could not be covered and would
  // show up in the run.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 20);
  trisk->UpdateCanFuse();
  ASSERT_TRUE(trisk->canFuseMore);
  Confirm(1);
  ASSERT_TRUE(dialog->automationEnabled);
  EXPECT_EQ(trisk->fuseKiCost, 12) << "the plan's price goes to the screen";
  std::vector<int> waits;
  std::vector<int64_t> purse;
  int fusing = 0;
  // Between two fusions the screen is Idle while automation is still on, so both are checked to
  // see the run to its end.
  for (int i = 0; i < 400 && (dialog->automationEnabled || trisk->triskelionState != TS::Idle); ++i) {
    trisk->UpdateTic();
    if (trisk->triskelionState == TS::Fusing) {
      // Sampled on the first tic seen of each fusion, when its payment has already been made.
      if (fusing == 0) purse.push_back(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi));
      ++fusing;
    } else if (fusing > 0) {
      waits.push_back(fusing);
      fusing = 0;
    }
  }
  // Twelve ingredients make four fusions. The first three are shortened to 19 tics, and the last
  // takes the 60 of a fusion by hand.
  EXPECT_EQ(waits, (std::vector<int>{19, 19, 19, 60}));
  // The mend: the plan is paid once, with its first fusion; the other three are free.
  EXPECT_EQ(purse, (std::vector<int64_t>{8, 8, 8, 8}));
  EXPECT_FALSE(dialog->automationEnabled);
  EXPECT_EQ(trisk->triskelionState, TS::Idle);
  ASSERT_NE(trisk->centerFrame->item(), nullptr);
  EXPECT_EQ(trisk->centerFrame->item()->GetRarityBonus(), 4);
  // 7 + 12 = 19, exactly the least quality of +4.
  EXPECT_EQ(trisk->centerFrame->item()->rarity()->quality, 19);
}

TEST_F(TriskelionPlanTest, APlanOfTheSecondEnchantmentCostsPetalsAndIsRefusedWithout) {
  Item* stone = ItemFactory::MakeItem(u"triskelion_stone");
  stone->level = 2;
  inventory->AddItem(stone, 1, false);
  Item* sword = ItemFactory::MakeItem(u"sword");
  Rarity first(5), second(3);
  first.quality = Rarity::GetQualityThreshold(5);
  second.quality = 7;
  sword->SetRarity(first);
  sword->SetSecondRarity(second);
  sword = inventory->AddItem(sword, 1, false);
  LayOut(12);
  // LayOut has just put its own centre in, so the sword with two enchantments must be placed after
  // it.
  Place(trisk->centerFrame, sword);
  trisk->enchantmentToggleButton->SetIsOn(true);
  trisk->HandleEnchantmentTogglePressed();
  ASSERT_TRUE(trisk->canFuseMore) << "the second enchantment's +3 q7 to +4 in twelve +1s";
  trisk->HandleFuseMorePressed();
  dialog->HandlePlusPressed();
  EXPECT_EQ(dialog->fuseKiCost, 0);
  // The price comes from the screen's own calculation, and the label below pins it to 2.
  EXPECT_EQ(dialog->fusePetalCost, TriskelionScreen::CalculatePetalCost(3, 4));
  EXPECT_EQ(dialog->confirmationButton->label.Value(), u"-2  ");
  dialog->HandleConfirmationButtonPressed();
  // No petals are owned, so confirming starts the counter and leaves the dialog open with no run
  // begun. No tic has passed since it opened, which is why its state is still In.
  EXPECT_EQ(dialog->insufficientPetalCounter, 18);
  EXPECT_FALSE(dialog->automationEnabled);
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::In) << "still open";
}

TEST_F(TriskelionPlanTest, ARunStopsWhereAnIngredientIsGone) {
  LayOut(12);
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 20);
  trisk->UpdateCanFuse();
  Confirm(1);
  // Eight of the twelve go elsewhere before the run reaches them.
  Item* daggers = inventory->GetFirstItemWithId(u"dagger");
  // Four daggers are left: the first fusion takes three, and the one remaining cannot feed the
  // second.
  inventory->RemoveItem(daggers, 8);
  for (int i = 0; i < 200 && dialog->automationEnabled; ++i) trisk->UpdateTic();
  EXPECT_FALSE(dialog->automationEnabled);
  EXPECT_EQ(trisk->triskelionState, TS::Idle);
  EXPECT_EQ(trisk->centerFrame->item()->GetRarityBonus(), 3) << "the one fusion made stays";
  // 7 + 3 = 10, which is still below 19, so the bonus stays at +3.
  EXPECT_EQ(trisk->centerFrame->item()->rarity()->quality, 10);
}

TEST_F(TriskelionPlanTest, GoldenScreenAndPlanner) {
  LayOut(12);
  for (const auto& slot : {trisk->topFrame, trisk->leftFrame, trisk->rightFrame})
    Place(slot, inventory->GetFirstItemWithId(u"dagger"));
  trisk->UpdateProgressBar();  // as the return to Idle after a pick does
  // Frames as well as tics: the bars ease toward their targets by the frame.
  for (int i = 0; i < 60; ++i) {
    Frame();
    Tic();
  }
  ExpectGolden("triskelion_idle", Dump());
  trisk->HandleFuseMorePressed();
  for (int i = 0; i < 30 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) Tic();
  // One step is chosen before the second picture, so the rows and the price have amounts to show;
  // the 60 rounds after it let them settle.
  dialog->HandlePlusPressed();
  for (int i = 0; i < 60; ++i) {
    Frame();
    Tic();
  }
  ExpectGolden("triskelion_planner", Dump());
}

}  // namespace
}  // namespace glyphrun::uitest
