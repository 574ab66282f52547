// The potion bottle as the shipped game makes and uses it: the bottle the caves give at their
// first completion, its ten drinks on the shipped template, a healing drink in a run through the
// ability buttons, an emptied bottle refused without leaving play, and its refill in the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "abilities/Potion.h"
#include "abilities/PotionActivationStates.h"
#include "app/ShippedGameHarness.h"
#include "engine/GameObject.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {
namespace {

class ShippedPotionTest : public ShippedGameHarness {};

template <class S>
bool Has(const Item& item) {
  return item.gameObject().GetComponentInChildren<S>(true) != nullptr;
}

TEST_F(ShippedPotionTest, TheCavesGiveTheBottleOnceAndAHealingDrinkHealsInARun) {
  StartANewGame();
  QuestController* quests = QuestController::singleton();
  ASSERT_NE(quests, nullptr);

  // The caves' first completion gives the bottle; later ones do not.
  const auto caves = quests->GetQuestById(u"caustic_caves");
  ASSERT_NE(caves, nullptr);
  quests->GrantRewards(*caves, false);
  EXPECT_EQ(Potion::GetItem(), nullptr);
  quests->GrantRewards(*caves, true);
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  ASSERT_NE(potion, nullptr);
  EXPECT_EQ(potion->count, 1);

  // Full, refilling itself for 20 tar, with a drink of each kind as a child.
  EXPECT_EQ(potion->type, Potion::Type::Healing);
  EXPECT_EQ(potion->lastType, Potion::Type::Healing);
  EXPECT_TRUE(potion->autoRefill);
  ASSERT_EQ(potion->costs.size(), 1U);
  EXPECT_EQ(potion->costs[0].resource, Data::Resource::Tar);
  EXPECT_EQ(potion->costs[0].amount, 20);
  EXPECT_NE(potion->GetIcon(), nullptr);
  EXPECT_TRUE(Has<HealingPotionActivationState>(*potion));
  EXPECT_TRUE(Has<DefensivePotionActivationState>(*potion));
  EXPECT_TRUE(Has<CleansingPotionActivationState>(*potion));
  EXPECT_TRUE(Has<VampiricPotionActivationState>(*potion));
  EXPECT_TRUE(Has<StrengthPotionActivationState>(*potion));
  EXPECT_TRUE(Has<InvisibilityPotionActivationState>(*potion));
  EXPECT_TRUE(Has<LuckyPotionActivationState>(*potion));
  EXPECT_TRUE(Has<BerserkPotionActivationState>(*potion));
  EXPECT_TRUE(Has<LightningPotionActivationState>(*potion));
  EXPECT_TRUE(Has<ExperiencePotionActivationState>(*potion));
  for (int32_t kind = 0; kind <= static_cast<int32_t>(Potion::Type::FireElemental); ++kind) {
    potion->SetType(static_cast<Potion::Type>(kind));
    EXPECT_NE(potion->GetIcon(), nullptr) << engine::Utf16ToUtf8(potion->iconPath);
  }
  potion->SetType(Potion::Type::Healing);

  // A hurt hero drinks it through the ability buttons once they are enabled.
  AbilityActivationHUD* hud = machine().abilityActivationHUD.get();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(
      RunUntil([&] { return state() == State::Playing && !AbilityActivationHUD::IsDisabledState(); }, 600));
  Hero& hero = *machine().hero;
  hero.SetHitpoints(std::max(1, hero.MaxHitpoints / 3));
  int raised = 0;
  engine::ScopedSubscription sub = Potion::OnPotionActivated.SubscribeScoped([&](Potion*) { ++raised; });
  hud->UpdateContents();
  hud->FirePotionActivated(false);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(state(), State::PlayAbilityActivated);
  ASSERT_TRUE(RunUntil([&] { return state() != State::PlayAbilityActivated; }, 600));
  EXPECT_EQ(state(), State::Playing);
  EXPECT_EQ(hero.Hitpoints(), hero.MaxHitpoints);
  EXPECT_EQ(potion->type, Potion::Type::Empty);
  EXPECT_TRUE(quests->IsAvailable(u"upgrade_cauldron"))
      << "the first healing drink offers the cauldron's upgrade";

  // A bottle emptied while its button is listed is refused, and play goes on.
  potion->SetType(Potion::Type::Armor);
  hud->UpdateContents();
  potion->SetType(Potion::Type::Empty);
  hud->FirePotionActivated(false);
  EXPECT_EQ(state(), State::Playing);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(hud->message.Value(), u" Cannot activate empty bottle. ");
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The star stone can raise the caves to one star before they were ever won (a workstation built
// first): their first win then comes at one star, whose record carries no first rewards.
TEST_F(ShippedPotionTest, CavesFirstWonAtOneStarGiveTheBottleAndBookOnce) {
  StartANewGame();
  QuestController* quests = QuestController::singleton();
  ASSERT_NE(quests, nullptr);
  const auto oneStar = quests->GetQuestByIdAndDifficulty(u"caustic_caves", 1);
  ASSERT_NE(oneStar, nullptr);
  ASSERT_EQ(oneStar->level, 1);
  EXPECT_FALSE(oneStar->firstRewards.has_value());
  quests->ProcessOnComplete(*oneStar);
  quests->GrantRewards(*oneStar, true);
  ASSERT_NE(Potion::GetItem(), nullptr);
  EXPECT_EQ(Potion::GetItem()->count, 1);
  Item* book = Inventory::singleton()->GetFirstItemWithId(u"craft_book");
  ASSERT_NE(book, nullptr);
  const int books = book->count;

  // The first win at no star, later, is not the location's first: nothing again.
  const auto noStar = quests->GetQuestById(u"caustic_caves");
  ASSERT_NE(noStar, nullptr);
  quests->ProcessOnComplete(*noStar);
  quests->GrantRewards(*noStar, true);
  EXPECT_EQ(Potion::GetItem()->count, 1);
  EXPECT_EQ(Inventory::singleton()->GetFirstItemWithId(u"craft_book")->count, books);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The bronze mixes of the upgraded cauldron take Bronze, which the mine's wins give and show.
TEST_F(ShippedPotionTest, EachWinOfTheMineGivesBronzeForTheMixesAndShowsIt) {
  StartANewGame();
  QuestController* quests = QuestController::singleton();
  ASSERT_NE(quests, nullptr);
  const auto mine = quests->GetQuestById(u"bronze_mine");
  ASSERT_NE(mine, nullptr);
  InventoryResources& resources = InventoryResources::singleton();
  ASSERT_EQ(resources.GetResourceOfType(Data::Resource::Bronze), 0);
  EXPECT_FALSE(ProgressFlags::GetFlag(u"show_bronze"));
  for (int win = 1; win <= 2; ++win) {
    quests->ProcessOnComplete(*mine);
    quests->GrantRewards(*mine, win == 1);
    EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Bronze), 20 * win);
  }
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_bronze"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedPotionTest, ThePlayerFindsTheBottleAtTheCavesFirstCompletion) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  GiveAndEquip(u"sword");
  ASSERT_EQ(Play(u"caustic_caves"), "completed") << engine::Utf16ToUtf8(GameStates::StateName(state()));
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  ASSERT_NE(potion, nullptr);
  EXPECT_EQ(potion->count, 1);
  ASSERT_EQ(Play(u"caustic_caves"), "completed") << engine::Utf16ToUtf8(GameStates::StateName(state()));
  EXPECT_EQ(Potion::GetItem()->count, 1) << "later completions give no second bottle";

  // Drunk, it fills itself again in the menus for 20 tar; without the tar it stays empty.
  InventoryResources& resources = InventoryResources::singleton();
  resources.SetResourceOfType(Data::Resource::Tar, 25);
  potion->SetType(Potion::Type::Empty);
  machine().SetState(State::ItemScreen);
  EXPECT_EQ(potion->type, Potion::Type::Healing);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Tar), 5);
  potion->SetType(Potion::Type::Empty);
  machine().SetState(State::QuestScreen);
  EXPECT_EQ(potion->type, Potion::Type::Empty);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Tar), 5);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
