// The potion bottle: the brewing table, the all-or-nothing refill, its saved text and bad saved
// text, and the drinks: how many tics each runs, the defensive potion's armour cap, the
// lightning's reach and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/Potion.h"
#include "abilities/PotionActivationStates.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/ModifierFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/SlimJson.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

using R = Data::Resource;
using T = Potion::Type;

// The tests share one bottle and a hero at 40 of 100 hitpoints, so a healing drink has 60 to give
// and isn't refused for full life.
class PotionTest : public testing_support::ModifierFixture {
 protected:
  // The order matters: the Inventory has to exist before MakePotion, which ends by adding the
  // bottle to Inventory::instance(), and the Strength asset is written before any state is given
  // its path.
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    WriteAsset("Potions/Strength", "{type:DebuffStatMod,id:strong,isPositiveBuff:True,ticDuration:60}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    potion = MakePotion();
    hero->MaxHitpoints = 100;
    hero->SetHitpoints(40);
  }

  // Puts the state on a child object of its own under the bottle and returns it, so the caller can
  // fill in its buff paths.
  template <class S>
  static S* AddState(engine::GameObject& bottle, const char* name) {
    engine::GameObject* child = engine::World::Get().CreateGameObject(name);
    child->transform().SetParent(&bottle.transform(), false);
    return child->AddComponent<S>();
  }

  // Gives the bottle one child per activation state. The states that apply a buff share one asset,
  // because the tests check that a buff arrives, not which one. There is no state for
  // T::FireElemental, which the refusal test relies on to get a null from ActivateAbility.
  Potion* MakePotion() {
    engine::GameObject* obj = engine::World::Get().CreateGameObject("Potion");
    auto* p = obj->AddComponent<Potion>();
    p->id = u"potion";
    AddState<HealingPotionActivationState>(*obj, "Healing");
    AddState<DefensivePotionActivationState>(*obj, "Defensive");
    AddState<CleansingPotionActivationState>(*obj, "Cleansing");
    const std::string buff = "Potions/Strength";
    AddState<VampiricPotionActivationState>(*obj, "Vampiric")->vampiricBuff = buff;
    AddState<StrengthPotionActivationState>(*obj, "Strength")->buff = buff;
    // Kept in a field so that a later test can point this one state at an asset that doesn't
    // exist.
    invisibility = AddState<InvisibilityPotionActivationState>(*obj, "Invisibility");
    invisibility->buff = buff;
    auto* lucky = AddState<LuckyPotionActivationState>(*obj, "Lucky");
    lucky->criticalChanceBuff = buff;
    lucky->criticalMultBuff = buff;
    AddState<BerserkPotionActivationState>(*obj, "Berserk")->berserkBuff = buff;
    AddState<LightningPotionActivationState>(*obj, "Lightning");
    AddState<ExperiencePotionActivationState>(*obj, "Experience")->experienceBuff = buff;
    Inventory::instance()->AddItem(p, 1, false);
    return p;
  }

  // Fills the bottle for free and drinks it as the loop runs a state: Activate, then tics until
  // it is done. The number of tics, or -1 when it refused.
  int Drink(T kind) {
    // The costs stay cleared after the call, so a test that has drunk once can go on to call
    // Refill directly without owning any resources.
    potion->costs.clear();
    potion->Refill(kind);
    SuperAbilityActivationState* state = potion->ActivateAbility();
    // A refusal returns before Activate and before drunk is set, so drunk still points at the
    // state of the last drink that did run.
    if (!state || !state->CanActivate()) return -1;
    drunk = state;
    state->Activate();
    int tics = 0;
    // The cap keeps a state that never ends from hanging the run: the method then returns 1000,
    // which matches no expected count.
    while (!state->IsDone() && tics < 1000) {
      state->UpdateTic();
      ++tics;
    }
    return tics;
  }

  static Data::Cost Cost(R resource, int32_t amount) {
    Data::Cost c;
    c.resource = resource;
    c.amount = amount;
    return c;
  }

  Potion* potion = nullptr;
  InvisibilityPotionActivationState* invisibility = nullptr;
  SuperAbilityActivationState* drunk = nullptr;
};

TEST_F(PotionTest, TheBrewingTableTakesTheFirstMatchingRow) {
  struct Case {
    std::vector<R> resources;
    T kind;
  };
  // The rows after the plain brews fix what must not match. Two Tars are not one Tar, three
  // ingredients are no recipe even when pairs of them are, and an unknown resource next to Tar
  // spoils the brew instead of being ignored.
  const std::vector<Case> cases = {
      {{R::Tar}, T::Healing},
      {{R::Stone, R::Tar}, T::Armor},
      {{R::Tar, R::Wood}, T::Cleanse},
      {{R::Bronze, R::Tar}, T::Vampiric},
      {{R::Stone}, T::Strength},
      {{R::Wood, R::Stone}, T::Invisibility},
      {{R::Stone, R::Bronze}, T::CriticalStrike},
      // Wood alone is Experience, though Alacrity wears the wood-and-wood icon.
      {{R::Wood}, T::Experience},
      {{R::Bronze, R::Wood}, T::AttackSpeed},
      {{R::Bronze}, T::AoeDamage},
      {{}, T::Empty},
      {{R::Tar, R::Tar}, T::Empty},
      {{R::Tar, R::Stone, R::Wood}, T::Empty},
      {{R::Xi}, T::Empty},
      {{R::Tar, R::Xi}, T::Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.resources.size()));
    EXPECT_EQ(Potion::GetPotionForResources(c.resources), c.kind);
  }
  EXPECT_EQ(Potion::IconPathFor(T::Alacrity), Potion::IconPathFor(T::Experience));
}

TEST_F(PotionTest, ARefillPaysEveryCostOrNothing) {
  InventoryResources& res = InventoryResources::singleton();
  res.AddResourceOfType(R::Tar, 30);
  res.AddResourceOfType(R::Stone, 5);
  potion->costs = {Cost(R::Tar, 20), Cost(R::Stone, 10)};
  potion->Refill(T::Armor);  // the second cost is short: the first is not paid either
  EXPECT_EQ(potion->type, T::Empty);
  EXPECT_EQ(potion->lastType, T::Empty);
  EXPECT_EQ(res.GetResourceOfType(R::Tar), 30);

  // Brings Stone to 5 + 5 = 10, exactly the price, so having just enough is accepted. Afterwards
  // 30 - 20 = 10 Tar and 10 - 10 = 0 Stone remain.
  res.AddResourceOfType(R::Stone, 5);
  potion->Refill(T::Armor);
  EXPECT_EQ(potion->type, T::Armor);
  EXPECT_EQ(potion->lastType, T::Armor);
  EXPECT_EQ(potion->displayName, u"Defensive Potion");
  EXPECT_EQ(potion->iconPath, u"Relics/Potions/Icons/potion_tar_stone_icon");
  EXPECT_EQ(res.GetResourceOfType(R::Tar), 10);
  EXPECT_EQ(res.GetResourceOfType(R::Stone), 0);

  // Emptying the bottle leaves lastType at Armor, and Refill without an argument brews from that.
  // With 10 Tar against a price of 20 it is refused; once the costs are cleared the same call
  // succeeds.
  potion->SetType(T::Empty);
  potion->Refill();  // the last brew, now unaffordable
  EXPECT_EQ(potion->type, T::Empty);
  potion->costs.clear();
  potion->Refill();
  EXPECT_EQ(potion->type, T::Armor);

  // With no last brew either, Refill has nothing to repeat, so the bottle stays empty although the
  // refill would cost nothing.
  potion->lastType = T::Empty;
  potion->SetType(T::Empty);
  potion->Refill();
  EXPECT_EQ(potion->type, T::Empty);
}

TEST_F(PotionTest, TheSavedTextKeepsKindsFlagAndCosts) {
  // The current and the last kind differ on purpose: if saving or loading mixed the two up, one of
  // the checks on the copy would fail.
  potion->SetType(T::CriticalStrike);
  potion->lastType = T::AoeDamage;
  potion->autoRefill = true;
  potion->costs = {Cost(R::Stone, 10), Cost(R::Bronze, 10)};
  const std::u16string text = potion->SerializeData(true);

  Potion* copy = engine::World::Get().CreateGameObject("Copy")->AddComponent<Potion>();
  copy->ParseData(text);
  EXPECT_EQ(copy->type, T::CriticalStrike);
  // The name is not set on the copy by hand; it has to follow from the kind that ParseData
  // restores.
  EXPECT_EQ(copy->displayName, u"Lucky Potion");
  EXPECT_EQ(copy->lastType, T::AoeDamage);
  EXPECT_TRUE(copy->autoRefill);
  ASSERT_EQ(copy->costs.size(), 2U);
  EXPECT_EQ(copy->costs[1].resource, R::Bronze);
  EXPECT_EQ(copy->costs[1].amount, 10);

  potion->costs.clear();
  const std::u16string noCosts = potion->SerializeData(true);
  EXPECT_FALSE(SlimJson::HasKey(noCosts, u"costs"));
  // The copy still holds two costs from the first load, so this shows that text without the key
  // clears the list and doesn't leave the old prices in place.
  copy->ParseData(noCosts);
  EXPECT_TRUE(copy->costs.empty());
  // The streamed message is evaluated only when the check fails, so errors.front() isn't called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PotionTest, BadSavedTextIsLoggedAndTheBottleStillLoads) {
  struct Case {
    const char16_t* text;
    T type;
    T lastType;
    size_t costs;
    const char* logged;
  };
  // One bad field costs only itself. An unknown kind becomes Empty while last_type after it is
  // still read, a number outside the enum becomes Empty too, and an unknown resource drops its own
  // cost but keeps the Tar one, leaving 1. Missing keys are no error: the null in logged means
  // that nothing may be logged.
  const Case cases[] = {
      {u"{lv:4,potion_type:Nectar,last_type:Healing}", T::Empty, T::Healing, 0, "potion_type"},
      {u"{lv:4,potion_type:Armor,last_type:99}", T::Armor, T::Empty, 0, "last_type"},
      {u"{lv:4,potion_type:Armor,costs:[{resource:Gold,amount:3},{resource:Tar,amount:20}]}", T::Armor,
       T::Empty, 1, "cost"},
      {u"{lv:4}", T::Empty, T::Empty, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c.text));
    errors.clear();
    Potion* p = engine::World::Get().CreateGameObject("Saved")->AddComponent<Potion>();
    // A price set beforehand, so that a count of 0 proves the load replaced the list and didn't
    // merely leave it empty.
    p->costs = {Cost(R::Wood, 1)};
    p->ParseData(c.text);
    EXPECT_EQ(p->level, 4);
    EXPECT_EQ(p->type, c.type);
    EXPECT_EQ(p->lastType, c.lastType);
    EXPECT_EQ(p->costs.size(), c.costs);
    if (c.logged) {
      ASSERT_EQ(errors.size(), 1U);
      EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

TEST_F(PotionTest, EachDrinkRisesTenTicsThenEndsAtItsOwnCount) {
  struct Case {
    T kind;
    int morphing;  // tics of BottleMorphing (and the lightning's own states)
  };
  // The counts leave out the ten tics of the rising bottle, which the check adds: Healing runs 10
  // + 20 = 30 in total, and the lightning 10 + 13 + 90 + 10 = 123, the number its own test expects
  // again.
  const Case cases[] = {
      {T::Healing, 20},      {T::Alacrity, 20},
      {T::Armor, 125},       {T::Cleanse, 60},
      {T::Vampiric, 35},     {T::Strength, 45},
      {T::Invisibility, 45}, {T::CriticalStrike, 45},
      {T::AttackSpeed, 45},  {T::AoeDamage, 13 + 90 + 10},
      {T::Experience, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(EnumToName(c.kind)));
    // Set back for each kind because an earlier drink may have healed the hero, and the healing
    // state refuses one at full life.
    hero->SetHitpoints(40);
    int raised = 0;
    // The subscription lives for one pass of the loop, so raised counts the events of a single
    // drink.
    engine::ScopedSubscription sub = Potion::OnPotionActivated.SubscribeScoped([&](Potion*) { ++raised; });
    EXPECT_EQ(Drink(c.kind), 10 + c.morphing);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(potion->type, T::Empty);
    EXPECT_EQ(potion->lastType, c.kind);
  }
  // The rising bottle hands over to the animation at count 0 on the tenth tic.
  potion->Refill(T::Strength);
  SuperAbilityActivationState* state = potion->ActivateAbility();
  state->Activate();
  // Nine tics leave the bottle still rising; the tenth changes the state and restarts its count.
  // States are compared by address, since currentState points at shared state objects.
  for (int i = 0; i < 9; ++i) state->UpdateTic();
  EXPECT_EQ(state->currentState, &BasePotionActivationState::PotionState::BottleRising);
  state->UpdateTic();
  EXPECT_EQ(state->currentState, &BasePotionActivationState::PotionState::BottleMorphing);
  EXPECT_EQ(state->stateElapsedTics, 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PotionTest, TheDefensivePotionGivesItsArmourOneATicUntilTheDrinkEnds) {
  struct Case {
    int32_t maxHitpoints;
    float armour;
    int morphing;
  };
  // 600 would take until count 625: the drink's end at 450 caps it at 425.
  for (const Case c : {Case{100, 100, 125}, Case{600, 425, 450}}) {
    SCOPED_TRACE(c.maxHitpoints);
    // At full life nothing is healed first. Armour starts after count 25 and grows by one a tic,
    // so 100 hitpoints give 100 armour by count 125, while 600 is cut off with 450 - 25 = 425.
    hero->MaxHitpoints = c.maxHitpoints;
    hero->SetHitpoints(c.maxHitpoints);
    hero->Armor = 0;
    EXPECT_EQ(Drink(T::Armor), 10 + c.morphing);
    EXPECT_FLOAT_EQ(hero->Armor, c.armour);
  }
  // Hurt, it first heals half the maximum.
  hero->MaxHitpoints = 100;
  hero->SetHitpoints(10);
  Drink(T::Armor);
  // 10 hitpoints plus half of 100 makes 60.
  EXPECT_EQ(hero->Hitpoints(), 60);
}

TEST_F(PotionTest, TheHealingDrinkHealsWhatIsMissing) {
  hero->SetHitpoints(40);
  Drink(T::Healing);
  EXPECT_EQ(hero->Hitpoints(), 100);
}

TEST_F(PotionTest, TheLightningStrikesFoesBehindAndUpTo69ColumnsAhead) {
  // With the hero at 100, the foe at 169 is 69 columns ahead and is struck, and the one at 170 is
  // missed. The one at -400 is 500 columns behind and is struck all the same.
  hero->PositionX = 100;
  Enemy* far = Spawn<Enemy>("Actors/Foe", 170);
  Enemy* reach = Spawn<Enemy>("Actors/Foe", 169);
  Enemy* behind = Spawn<Enemy>("Actors/Foe", -400);
  for (Enemy* foe : {far, reach, behind}) {
    foe->MaxHitpoints = 1000;
    foe->SetHitpoints(1000);
  }
  std::vector<Character*> struck;
  engine::ScopedSubscription sub =
      Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage& d) {
        EXPECT_EQ(d.type, Damage::Type::Super);
        EXPECT_TRUE(d.isCritical);
        EXPECT_TRUE(d.tags.Contains(u"lightning_potion"));
        EXPECT_EQ(d.Owner.get(), hero);
        struck.push_back(c);
      });
  EXPECT_EQ(Drink(T::AoeDamage), 123);
  // Comparing the whole list also pins the number of strikes: a second hit on either foe would
  // make it longer.
  EXPECT_EQ(struck, (std::vector<Character*>{reach, behind}));
  EXPECT_EQ(far->Hitpoints(), 1000);
}

TEST_F(PotionTest, RefusalsSayWhyAndRaiseNothing) {
  int raised = 0;
  engine::ScopedSubscription sub = Potion::OnPotionActivated.SubscribeScoped([&](Potion*) { ++raised; });
  // An empty bottle runs the healing state, which refuses it.
  SuperAbilityActivationState* state = potion->ActivateAbility();
  ASSERT_NE(dynamic_cast<HealingPotionActivationState*>(state), nullptr);
  EXPECT_FALSE(state->CanActivate());
  EXPECT_EQ(state->errorMessage, u" Cannot activate empty bottle. ");
  EXPECT_FALSE(potion->IsAvailable());

  // At full life the healing state gives its other refusal, a text key this time. It gets this far
  // only because the bottle is no longer empty.
  hero->SetHitpoints(100);
  potion->Refill(T::Healing);
  state = potion->ActivateAbility();
  EXPECT_FALSE(state->CanActivate());
  EXPECT_EQ(state->errorMessage, u"tid_potion_21");

  // This kind can be filled in but has no activation state, so callers of ActivateAbility must be
  // ready for a null as well as for a state that refuses.
  potion->Refill(T::FireElemental);
  EXPECT_FALSE(potion->IsEnabled());
  EXPECT_EQ(potion->ActivateAbility(), nullptr);
  EXPECT_EQ(raised, 0);
}

TEST_F(PotionTest, ABuffThatCannotBeMadeIsLoggedAndTheDrinkGoesOn) {
  Drink(T::Strength);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Listed(*hero), 1U);
  errors.clear();
  invisibility->buff = "Potions/Missing";
  // 10 + 45 tics, the same length as with a working buff: the failure is logged and doesn't cut
  // the drink short.
  EXPECT_EQ(Drink(T::Invisibility), 55);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Could not instantiate buff "), std::string::npos) << errors.back();
}

TEST_F(PotionTest, TheFlashingDrinksAddTheirPostEffectOnlyWithScreenFlashesOn) {
  ScopedPreferences preferences;
  for (const bool flashes : {true, false}) {
    SCOPED_TRACE(flashes);
    AdditionalSettings::SetIsScreenFlash(flashes);
    for (const T kind : {T::AttackSpeed, T::Experience, T::Vampiric}) {
      hero->SetHitpoints(40);
      Drink(kind);
      // The drink is over by now, so PostEffectOn must still answer for a finished state. The
      // three kinds have separate states but share this base.
      auto* flashing = dynamic_cast<FlashingPotionActivationState*>(drunk);
      ASSERT_NE(flashing, nullptr);
      EXPECT_EQ(flashing->PostEffectOn(), flashes);
    }
  }
}

}  // namespace
}  // namespace glyphrun
