// The character trait and movement components: critical-only damage, healing neighbours on
// death, the last stand, the stun cap, the cone flight, drifts (huge and broken velocities
// included), the steady walk, limited lives, scenery of some runs and sure critical hits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ModifierFixture.h"
#include "actors/Bullet.h"
#include "actors/CharacterCriticalModifier.h"
#include "actors/CharacterHealOthersOnDeath.h"
#include "actors/CharacterImmortalityOnWouldDie.h"
#include "actors/CharacterLimitedStunImmunity.h"
#include "actors/CharacterMover.h"
#include "actors/CharacterOnlyTakesCriticalDamage.h"
#include "actors/CharacterTravelComponent.h"
#include "actors/ConeMovement.h"
#include "actors/DecoProbabilityToCleanup.h"
#include "actors/Decoration.h"
#include "actors/EnemyTimedImmortality.h"
#include "engine/Random.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Templates are written once here and spawned by path in the tests. Cone and Always leave most
// component fields unset, so the flight length and the chance that their tests rely on are the
// components' defaults.
class TraitComponentsTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    WriteAsset("Decorations/Cone",
               "{type:Decoration,id:cone,components:[{type:ConeMovement,endOffset:{x:20}}]}");
    WriteAsset("Decorations/BadCone",
               "{type:Decoration,id:bad,components:[{type:ConeMovement,ticDuration:0}]}");
    WriteAsset("Decorations/Brief", "{type:Decoration,id:brief,components:[{type:CharacterLifetime}]}");
    WriteAsset(
        "Decorations/Rare",
        "{type:Decoration,id:rare,components:[{type:DecoProbabilityToCleanup,probabilityToCleanup:1}]}");
    WriteAsset("Decorations/Always",
               "{type:Decoration,id:always,components:[{type:DecoProbabilityToCleanup}]}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // The hero stands at column 0 while the tests spawn their characters at explicit columns, so
    // distances can be read straight from the spawn calls.
    hero->PositionX = 0;
  }
};

// InflictDamage writes its result back into the Damage passed in, which is why the test reads the
// amount from the same object afterwards. A plain hit of 50 comes back as 0, and a critical hit of
// 5 comes back as 40, eight times as much.
TEST_F(TraitComponentsTest, OnlyCriticalHitsHurtAndThoseManyTimesOver) {
  Character* idol = Spawn("Actors/Dummy", 10);
  idol->gameObject().AddComponent<CharacterOnlyTakesCriticalDamage>();
  Damage plain = Hit(hero, 50);
  idol->InflictDamage(plain);
  EXPECT_EQ(plain.amount, 0);
  Damage critical = Hit(hero, 5);
  // The flag is set directly on the hit, so the outcome depends on no critical roll.
  critical.isCritical = true;
  idol->InflictDamage(critical);
  EXPECT_EQ(critical.amount, 40);
}

// The healer stands at column 10. The foe at 39 is 29 columns away and is healed, while the one at
// 40 is exactly 30 away and is not, so the range of 30 excludes its own edge.
TEST_F(TraitComponentsTest, ADyingHealerHealsFoesStrictlyWithinItsRange) {
  Enemy* healer = Spawn<Enemy>("Actors/Foe", 10);
  healer->gameObject().AddComponent<CharacterHealOthersOnDeath>();
  Enemy* near = Spawn<Enemy>("Actors/Foe", 39);
  Enemy* edge = Spawn<Enemy>("Actors/Foe", 40);
  // Both foes are lowered to 5 first, because a foe at full health could not show whether it was
  // healed.
  near->SetHitpoints(5);
  edge->SetHitpoints(5);
  // The heal happens inside Die, so the hitpoints can be checked without running a tic or a frame.
  healer->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(near->Hitpoints(), 100);
  EXPECT_EQ(edge->Hitpoints(), 5);
}

TEST_F(TraitComponentsTest, TheLastStandLeavesOneHitPointOnceAndEndsInATimedDeath) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 10);
  // The component is kept by pointer so that its own flag can be read after the first lethal hit.
  auto* stand = foe->gameObject().AddComponent<CharacterImmortalityOnWouldDie>();
  Damage lethal = Hit(hero, 150);
  foe->InflictDamage(lethal);
  EXPECT_TRUE(foe->Alive());
  EXPECT_EQ(foe->Hitpoints(), 1);
  EXPECT_TRUE(foe->HasTag(u"undamageable"));
  // This has to be an ASSERT, since the next line dereferences the component. The dying hit is
  // what adds it, with a duration of 60 tics.
  ASSERT_NE(foe->GetComponent<EnemyTimedImmortality>(), nullptr);
  EXPECT_EQ(foe->GetComponent<EnemyTimedImmortality>()->duration, 60);
  EXPECT_TRUE(stand->GrantedImmortality);
  // The second hit is as lethal as the first and finds one hitpoint left. It kills although the
  // first hit added the undamageable tag, because the stand is not granted again.
  Damage again = Hit(hero, 150);
  foe->InflictDamage(again);
  EXPECT_FALSE(foe->Alive()) << "granted once";
}

TEST_F(TraitComponentsTest, TheSixthStunMakesTheCharacterImmuneFor250Tics) {
  Character* target = Spawn("Actors/Dummy", 10);
  auto* cap = target->gameObject().AddComponent<CharacterLimitedStunImmunity>();
  // The same stun is attached six times while the earlier one still runs, so five of the six are
  // renewals. The cap must count attachments and not distinct stuns to reach 6.
  for (int i = 0; i < 6; ++i) AttachTemplate(*target, "Mods/Stun");
  EXPECT_EQ(cap->stunCount, 6) << "renewing a stun counts";
  EXPECT_TRUE(cap->isStunImmune);
  // These tics let the last accepted stun run out. Without them the IsStunned check below could
  // not tell a refused stun from one that was still running.
  for (int t = 0; t < 40; ++t) target->UpdateTic();
  StatModifier* refused = AttachTemplate(*target, "Mods/Stun");
  // A refused modifier is still returned as a readable object, only no longer alive, so callers
  // must test alive() and not the pointer.
  EXPECT_FALSE(refused->alive());
  EXPECT_FALSE(target->IsStunned());
  // The count starts at 40 because that many tics of the immunity have already passed. The loop
  // adds 210 more to reach 250, and the bound of 400 ends the test if the immunity never lifts.
  int tics = 40;
  while (cap->isStunImmune && tics < 400) {
    target->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 250);
  // The count falls back to 0 with the end of the immunity, so the next stun is the first of a new
  // series and takes hold.
  EXPECT_EQ(cap->stunCount, 0);
  AttachTemplate(*target, "Mods/Stun");
  EXPECT_TRUE(target->IsStunned());
}

TEST_F(TraitComponentsTest, MovementComponentsStepAsTheirRatesSay) {
  // A cone flight of 10 tics over 20 columns: 2 a tic, then it stops.
  Character* cone = Spawn("Decorations/Cone", 0);
  std::vector<int32_t> xs;
  for (int t = 0; t < 12; ++t) {
    cone->UpdateTic();
    xs.push_back(cone->PositionX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 20}));
  // Earlier messages are dropped so that the single expected error can only come from the template
  // with a tic duration of 0. It is reported on spawning, before any tic.
  errors.clear();
  Spawn("Decorations/BadCone", 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Tic Duration must be positive."), std::string::npos);

  // Half a column a tic for a duration of 3: two columns in four tics.
  struct Case {
    float velocity;
    int32_t duration;
    int32_t moved;
  };
  // A drift moves on durationTics + 1 tics: -1.5 with a duration of 1 gives two moves, -3 columns.
  // A duration of 0 still moves once, and 1e30 then stops at the largest int32 instead of
  // overflowing. A velocity that is not a number moves nothing.
  for (const Case c : {Case{0.5f, 3, 2}, Case{-1.5f, 1, -3},
                       Case{1e30f, 0, std::numeric_limits<int32_t>::max()}, Case{std::nanf(""), 5, 0}}) {
    Character* drifter = Spawn("Actors/Dummy", 0);
    auto* travel = drifter->gameObject().AddComponent<CharacterTravelComponent>();
    travel->velocityX = c.velocity;
    travel->durationTics = c.duration;
    // Ten tics are more than the longest drift in the table, so the check also proves that the
    // drift ends.
    for (int t = 0; t < 10; ++t) drifter->UpdateTic();
    EXPECT_EQ(drifter->PositionX, c.moved) << c.velocity;
  }

  // A walker whose count starts one short of its step steps on its first tic.
  Character* walker = Spawn("Actors/Dummy", 0);
  auto* mover = walker->gameObject().AddComponent<CharacterMover>();
  mover->ticsPerMove = 4;
  // With 4 tics per move and 3 already counted, the first tic completes a step.
  mover->elapsedTics = 3;
  mover->moveDirection = CharacterMover::Direction::Right;
  walker->UpdateTic();
  EXPECT_EQ(walker->PositionX, 1);
  // After the step on tic 1, the next ones fall on tics 5 and 9, so eight more tics take the
  // walker from column 1 to 3.
  for (int t = 0; t < 8; ++t) walker->UpdateTic();
  EXPECT_EQ(walker->PositionX, 3);
}

TEST_F(TraitComponentsTest, LivesAndChancesOfScenery) {
  std::vector<Character::DeathReason> reasons;
  Character::OnCharacterDied.Subscribe(hero,
                                       [&reasons](Character* c, Character::DeathReason r, const Damage*) {
                                         // The event is shared by all characters, and the filter
                                         // keeps the death of the brief one out of the list.
                                         if (c->id == u"rare") reasons.push_back(r);
                                       });
  Character* brief = Spawn("Decorations/Brief", 5);
  // A handle is needed because this character is destroyed during the frame. The handle then tests
  // false, where a raw pointer would dangle.
  engine::Handle<Character> rare(Spawn("Decorations/Rare", 6));
  Character* always = Spawn("Decorations/Always", 7);
  // One frame decides the chance: with a probability of 1 the scenery is removed with its own
  // death reason, and with the default probability it stays.
  engine::World::Get().Frame(1.0f / 60);
  EXPECT_FALSE(rare) << "gone on its first frame";
  EXPECT_EQ(reasons, (std::vector<Character::DeathReason>{Character::DeathReason::DecorationCleanup}));
  EXPECT_TRUE(always->Alive());
  engine::Handle<Character> handle(brief);
  int tics = 0;
  // The handle is tested before Alive so that a destroyed character ends the loop instead of being
  // read, and the bound of 100 stops a life that never ends.
  while (handle && handle->Alive() && tics < 100) {
    brief->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 60);
  EXPECT_EQ(brief->deathReason, Character::DeathReason::LifetimeEnded);
}

TEST_F(TraitComponentsTest, SureCriticalHitsRaiseEveryBulletOfTheCharacter) {
  Character* archer = Spawn("Actors/Dummy", 5);
  archer->gameObject().AddComponent<CharacterCriticalModifier>();
  Bullet* own = Spawn<Bullet>("Actors/Shot", 6);
  // Ownership ties a bullet to the modifier. The other bullet is given no owner here and must keep
  // its chance of 30.
  own->Owner = engine::Handle<Character>(archer);
  own->criticalChance = 30;
  own->criticalMultiplier = 1.5f;
  Bullet* other = Spawn<Bullet>("Actors/Shot", 7);
  other->criticalChance = 30;
  // Both events are raised by hand, so no bullet has to hit anything. Chance and multiplier are
  // changed by separate events: the first lifts 30 to 100, the second adds 2 to 1.5.
  Bullet::OnCritGoingToRoll.Raise(own);
  Bullet::OnCritGoingToRoll.Raise(other);
  Bullet::OnBaseCritMultiplierAssigned.Raise(own);
  EXPECT_FLOAT_EQ(own->criticalChance, 100);
  EXPECT_FLOAT_EQ(own->criticalMultiplier, 3.5f);
  EXPECT_FLOAT_EQ(other->criticalChance, 30);
}

}  // namespace
}  // namespace glyphrun
