// The actor base: dying and removal, the already-dead warning, immune modifiers, level scaling,
// proportional rescaling, regeneration, armour decay and climb, elements, spawn arguments,
// blinking, and the class-wide events' order when handlers change them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/CharacterBurstSpawner.h"
#include "actors/CharacterDeathEvent.h"
#include "actors/Damage.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using testing_support::FakeTalentTree;

// Drives the actor base directly: a test sets public fields on a plain dummy, calls one update
// method and compares the result. Death is followed through two class-wide events, OnCharacterDied
// and then OnCharacterCleanedUp, with the dying phase between them when there is one. The update
// tests call UpdateHitpoints or UpdateArmor on their own, so that one call stands for one tic of
// that rule. Warnings and errors collected by the base fixture show refusals that leave the actor
// unchanged.
class CharacterTest : public ActorFixture {
 protected:
  Character* Dummy() { return Spawn("Actors/Dummy", 10); }

  // Compares pointers without reading through them, so it can also be asked about an actor whose
  // object has been destroyed.
  static bool Listed(const Level& run, const Character* c) {
    for (const auto& h : run.characters)
      if (h.get() == c) return true;
    return false;
  }
};

TEST_F(CharacterTest, DeathWithoutDurationRemovesTheActorBeforeDieReturns) {
  Character* actor = Dummy();
  std::vector<std::string> order;
  auto died = Character::OnCharacterDied.SubscribeScoped(
      [&](Character*, Character::DeathReason, const Damage*) { order.push_back("died"); });
  auto cleaned = Character::OnCharacterCleanedUp.SubscribeScoped([&](Character* c) {
    // Listing is checked at the moment of the event, since afterwards the actor is gone either
    // way. Handlers of the clean-up can still find the actor in the level.
    order.push_back(Listed(*level, c) ? "cleaned while listed" : "cleaned after leaving");
  });
  actor->Die(Character::DeathReason::Custom);
  EXPECT_EQ(order, (std::vector<std::string>{"died", "cleaned while listed"}));
  EXPECT_FALSE(Listed(*level, actor));
  EXPECT_FALSE(actor->alive()) << "its object is destroyed";
}

TEST_F(CharacterTest, DeathDurationKeepsTheActorUntilTheTicAfterIt) {
  Character* actor = Dummy();
  actor->deathDurationTics = 10;
  int cleanedUp = 0;
  auto cleaned = Character::OnCharacterCleanedUp.SubscribeScoped([&](Character*) { ++cleanedUp; });
  actor->Die(Character::DeathReason::Custom);
  // Tics 1 to 10 belong to the dying phase; the clean-up comes with the eleventh.
  for (int tic = 1; tic <= 10; ++tic) {
    actor->UpdateTic();
    EXPECT_EQ(cleanedUp, 0) << tic;
  }
  actor->UpdateTic();
  EXPECT_EQ(cleanedUp, 1);
  EXPECT_FALSE(Listed(*level, actor));
}

TEST_F(CharacterTest, ASecondDeathOnlyWarns) {
  Character* actor = Dummy();
  // Keeps the dead actor in existence, so that the second Die has something to be called on.
  actor->deathDurationTics = 5;
  int deaths = 0;
  auto died = Character::OnCharacterDied.SubscribeScoped(
      [&](Character*, Character::DeathReason, const Damage*) { ++deaths; });
  actor->Die(Character::DeathReason::DamageTaken);
  actor->Die(Character::DeathReason::Unmake);
  EXPECT_EQ(deaths, 1);
  // The first reason stays; the second is only mentioned in the warning.
  EXPECT_EQ(actor->deathReason, Character::DeathReason::DamageTaken);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(
      warnings[0].find("already dead for reason of DamageTaken. Cannot be killed again by reason of Unmake"),
      std::string::npos)
      << warnings[0];
}

TEST_F(CharacterTest, ModifiersThatTheActorIsImmuneToAreDestroyedBeforeAController) {
  Character* actor = Dummy();
  // Immunity is matched against the modifier's id. The refused one does not even cause a
  // controller to be created; the first accepted one does.
  actor->immuneTo = {u"slow"};
  auto* slow = engine::World::Get().CreateGameObject("Slow")->AddComponent<StatModifier>();
  slow->id = u"slow";
  actor->AddStatModifier(slow);
  EXPECT_FALSE(slow->alive());
  EXPECT_FALSE(actor->statModController);

  auto* haste = engine::World::Get().CreateGameObject("Haste")->AddComponent<StatModifier>();
  haste->id = u"haste";
  actor->AddStatModifier(haste);
  ASSERT_TRUE(actor->statModController);
  EXPECT_EQ(actor->statModController->character.get(), actor);

  // A short dying phase leaves an actor that is dead but still there, which is the state the
  // refusal below is about.
  actor->deathDurationTics = 3;
  actor->Die(Character::DeathReason::Custom);
  auto* late = engine::World::Get().CreateGameObject("Late")->AddComponent<StatModifier>();
  late->id = u"late";
  actor->AddStatModifier(late);
  EXPECT_FALSE(late->alive()) << "refused and destroyed: a refused modifier keeps no subscriptions";
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Cannot add modifier 'late' to dead dummy"), std::string::npos)
      << errors.back();
}

TEST_F(CharacterTest, LevelChangesScaleHitpointsByTheLevelDifference) {
  Character* actor = Dummy();
  actor->hitpointsPerLevel = 3;
  actor->level = 2;
  // The first call settles the values for level 2. After that only the difference counts: (4 - 2)
  // x 3 = 6 is added to the current and the maximum hit points alike.
  actor->UpdateHitpoints();
  const int32_t hp = actor->Hitpoints();
  const int32_t max = actor->MaxHitpoints;
  actor->level = 4;
  actor->UpdateHitpoints();
  EXPECT_EQ(actor->Hitpoints(), hp + 6);
  EXPECT_EQ(actor->MaxHitpoints, max + 6);
}

TEST_F(CharacterTest, ARisingMaximumRescalesAndAFallingOneCaps) {
  struct Case {
    int32_t defaultMax, hitpoints, health, hitpointsAfter, maxAfter;
  };
  const std::vector<Case> cases = {
      {100, 40, 50, 60, 150},   // 40 of 100 is 60 of 150
      {100, 90, -50, 45, 50},   // falling scales down too
      {100, 120, -50, 50, 50},  // above the old maximum: capped at the new one
      {0, 0, 50, 0, 50},        // no old maximum to scale from: nothing to rescale
  };
  for (const Case& c : cases) {
    Character* actor = Dummy();
    actor->hitpointsPerLevel = 0;
    // The current and the default maximum start out equal, so the health talent alone changes the
    // maximum.
    actor->MaxHitpoints = actor->DefaultHitpoints = c.defaultMax;
    actor->SetHitpoints(c.hitpoints);
    // The actor keeps a fractional count beside the whole hit points; both are set, so that they
    // start from the same value.
    actor->fractionalHitpoints = static_cast<float>(c.hitpoints);
    auto talents = std::make_shared<FakeTalentTree>();
    talents->Set(u"health", static_cast<float>(c.health));
    actor->talentTree = talents;
    actor->UpdateHitpoints();
    EXPECT_EQ(actor->Hitpoints(), c.hitpointsAfter) << c.defaultMax << " " << c.health;
    EXPECT_EQ(actor->MaxHitpoints, c.maxAfter);
  }
}

TEST_F(CharacterTest, RegenerationOfOneAndAHalfAddsAPointEveryTwentyTics) {
  Character* actor = Dummy();
  // A second has 30 tics, so 1.5 a second is 0.05 a tic and the fractions reach a whole point
  // every 20 tics.
  actor->hitpointsPerSecond = 1.5f;
  actor->SetHitpoints(50);
  std::vector<int> gains;
  for (int tic = 1; tic <= 60; ++tic) {
    const int32_t before = actor->Hitpoints();
    actor->UpdateHitpoints();
    if (actor->Hitpoints() != before) gains.push_back(tic);
  }
  EXPECT_EQ(gains, (std::vector<int>{20, 40, 60}));
}

TEST_F(CharacterTest, ArmourAboveItsMaximumDecaysTwiceAsFastAboveTheCeiling) {
  Character* actor = Dummy();
  // -3 a second is -0.1 a tic. Above the ceiling of maximum armour plus maximum hit points, 5 + 10
  // = 15, the loss doubles: 20 falls to 19.8, while 8 falls only to 7.9.
  actor->armorDegen = -3;
  actor->MaxArmor = actor->DefaultMaxArmor = 5;
  actor->MaxHitpoints = 10;
  actor->armorPerSecond = 4;  // no regeneration in a decaying tic
  actor->Armor = 20;          // above 5 + 10
  actor->UpdateArmor();
  EXPECT_NEAR(actor->Armor, 19.8f, 1e-4f);
  actor->Armor = 8;
  actor->UpdateArmor();
  EXPECT_NEAR(actor->Armor, 7.9f, 1e-4f);
}

TEST_F(CharacterTest, BrokenArmourClimbsBackFromMinusOne) {
  Character* actor = Dummy();
  actor->armorPerSecond = 2;
  actor->MaxArmor = actor->DefaultMaxArmor = 3;
  actor->Armor = -1;
  float gained = 0;
  auto gain = Character::OnArmorGained.SubscribeScoped([&](Character*, float amount) { gained += amount; });
  // At 2 a second, 15 tics give one point, so the first half climbs from -1 to 0 and the second
  // from 0 to 1. The stretch below zero counts as gained armour too, which makes 2 in total.
  for (int tic = 0; tic < 15; ++tic) actor->UpdateArmor();
  EXPECT_NEAR(actor->Armor, 0, 1e-5f);
  for (int tic = 0; tic < 15; ++tic) actor->UpdateArmor();
  EXPECT_NEAR(actor->Armor, 1, 1e-5f);
  EXPECT_NEAR(gained, 2, 1e-4f);
}

TEST_F(CharacterTest, TheFirstElementTagDecides) {
  struct Case {
    std::vector<std::u16string> tags;
    ItemData::Element element;
  };
  // The order in the actor's tag list does not matter: Ice is looked for before Fire, so it wins
  // although it is listed second. Tags that name no element are passed over, and an actor without
  // an element tag is Stone.
  for (const Case& c : std::vector<Case>{{{u"Fire", u"Ice"}, ItemData::Element::Ice},
                                         {{u"boss", u"Air"}, ItemData::Element::Air},
                                         {{u"boss"}, ItemData::Element::Stone}}) {
    Character* actor = Dummy();
    actor->tags = c.tags;
    EXPECT_EQ(actor->GetElement(), c.element);
  }
}

TEST_F(CharacterTest, ASpawnArgumentRecordDoesOneThingAndAnArrayAppliesEach) {
  WriteAsset("Actors/Loot", "{type:Pickup,id:loot}");
  Character* both = Spawn("Actors/Dummy", 1, 0, false);
  // The record holds two keys, but only the death event is applied and the drop is ignored. To get
  // several effects they must be separate records in an array, as below.
  both->ParseArguments(u"{deathEvent:{eventType:EndQuest},drop:Actors/Loot}");
  EXPECT_NE(both->GetComponent<CharacterDeathEvent>(), nullptr);
  EXPECT_EQ(both->GetComponent<CharacterBurstSpawner>(), nullptr);

  Character* array = Spawn("Actors/Dummy", 1, 0, false);
  array->Money = 3;
  array->ParseArguments(u"[{drop:Actors/Loot,ticDelay:7},{bonusKi:5},{requiredForLevelCompletion:maybe}]");
  auto* spawner = array->GetComponent<CharacterBurstSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->ticDelay, 7);
  EXPECT_EQ(spawner->positionOffset.x, 4);
  ASSERT_EQ(spawner->fixedSpawns.size(), 1u);
  // bonusKi is added to the money already there: 3 + 5.
  EXPECT_EQ(array->Money, 8);
  EXPECT_FALSE(array->requiredForLevelCompletion) << "an unreadable value reads false";

  Character* bad = Spawn("Actors/Dummy", 1, 0, false);
  // Both drops fail in the same way: an error is logged and no spawner is left on the actor.
  bad->ParseArguments(u"{drop:Actors/Missing}");
  bad->ParseArguments(u"{drop:Texts/Floating}");
  EXPECT_EQ(bad->GetComponent<CharacterBurstSpawner>(), nullptr);
  int failures = 0;
  for (const std::string& e : errors) failures += e.find("Failed to load drop at ") != std::string::npos;
  EXPECT_EQ(failures, 2);
}

TEST_F(CharacterTest, ADyingActorBlinksTwoTicsOutOfFour) {
  Character* actor = Dummy();
  actor->glyph = u'D';
  // Longer than the eight tics sampled below, so the actor is not removed while it is being drawn.
  actor->deathDurationTics = 20;
  actor->Die(Character::DeathReason::Custom);
  AsciiRenderProcedural* grid = MakeGrid();
  std::vector<bool> shown;
  for (int tic = 0; tic < 8; ++tic) {
    // Without clearing, a glyph from an earlier tic would remain in the cell and make a hidden tic
    // look shown.
    grid->Clear();
    // Drawn before the tic is advanced, so the first sample is the moment of death: two tics
    // hidden, then two shown.
    actor->Draw(*grid, 0, 0);
    shown.push_back(grid->GetCell(10, 0)->GetValue() == 'D');
    actor->UpdateTic();
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false, false, true, true}));
}

TEST_F(CharacterTest, HandlersChangedDuringARaiseCountFromTheNextAndNestedHitsRunAtOnce) {
  Character* actor = Dummy();
  std::vector<std::string> order;
  engine::Subscription late;
  engine::Subscription first = Character::OnCharacterTookDamage.Subscribe([&](Character* c, const Damage& d) {
    order.push_back("first " + std::to_string(d.amount));
    // Subscribes once only; the nested raise runs this handler again and would otherwise add
    // another copy.
    if (!late)
      late = Character::OnCharacterTookDamage.Subscribe(
          [&](Character*, const Damage& inner) { order.push_back("late " + std::to_string(inner.amount)); });
    // Only the outer hit of 5 starts a nested one. Without this condition the hit of 1 would call
    // the handler again without end.
    if (d.amount == 5) {
      Damage nested;
      nested.amount = 1;
      c->InflictDamage(nested);
    }
  });
  engine::Subscription second = Character::OnCharacterTookDamage.Subscribe(
      [&](Character*, const Damage& d) { order.push_back("second " + std::to_string(d.amount)); });
  Damage hit;
  hit.amount = 5;
  actor->InflictDamage(hit);
  // The nested raise sees the handler subscribed meanwhile (at the end); the outer one does not.
  EXPECT_EQ(order, (std::vector<std::string>{"first 5", "first 1", "second 1", "late 1", "second 5"}));
  // These are plain subscriptions to a static event, and their handlers refer to locals of this
  // test, so they are removed before those go out of scope.
  Character::OnCharacterTookDamage.Unsubscribe(first);
  Character::OnCharacterTookDamage.Unsubscribe(second);
  Character::OnCharacterTookDamage.Unsubscribe(late);
}

}  // namespace
}  // namespace glyphrun
