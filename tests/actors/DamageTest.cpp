// Hits and heals on an actor: the armour table, "pure" hits, weakness and defence, cancelled
// hits, the texts shown and the death test, and heals at full hit points.
#include <gtest/gtest.h>

#include <vector>

#include "ActorFixture.h"
#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;

class DamageTest : public ActorFixture {
 protected:
  // Hit points and armour are set after the spawn, so they replace whatever the prefab gave. With
  // the default of 100, hit points lost can be read as the distance from 100.
  Character* Target(float armor, int32_t hitpoints = 100) {
    Character* c = Spawn("Actors/Dummy", 10);
    c->SetHitpoints(hitpoints);
    c->Armor = armor;
    return c;
  }
};

// A defence-only actor and a weak-only actor for the doubling and halving.
class Guarded : public Character {
 public:
  // The two flags replace the tag matching, so a case can pick weakness and defence freely without
  // giving the actor or the hit any tags.
  bool weak = false;
  bool defends = false;
  [[nodiscard]] bool IsWeakAgainstDamageType(const TagList&) const override { return weak; }
  [[nodiscard]] bool HasDefenceAgainstDamageType(const TagList&) const override { return defends; }
};

// Armour takes the hit first and only the rest reaches the hit points, cut to a whole number: 10
// against 3.5 leaves 6.5, so 6 are lost. Armour that is used up becomes -1, even when the hit
// equals it exactly, as with 3 against 3.
TEST_F(DamageTest, ArmourAbsorbsFirstAndBreaksToMinusOne) {
  struct Case {
    float armor;
    int32_t amount;
    bool pure;
    float armorAfter;
    int32_t hitpointsLost;
    float armorLost;
  };
  // The edges: 0.2 armour still saves a whole hit point, since 4.8 becomes 4. Armour of 0 stays 0
  // instead of turning to -1, armour already at -1 reports -1 as lost, and a pure hit leaves
  // armour 10 untouched.
  const std::vector<Case> cases = {
      {3.5f, 10, false, -1, 6, 3.5f}, {3, 3, false, -1, 0, 3},   {3.5f, 2, false, 1.5f, 0, 2},
      {0.2f, 5, false, -1, 4, 0.2f},  {-1, 5, false, -1, 5, -1}, {10, 5, true, 10, 5, 0},
      {0, 7, false, 0, 7, 0},
  };
  for (const Case& c : cases) {
    Character* target = Target(c.armor);
    Damage hit;
    hit.amount = c.amount;
    if (c.pure) hit.tags = {u"pure"};
    target->InflictDamage(hit);
    SCOPED_TRACE(testing::Message() << "armour " << c.armor << " hit " << c.amount);
    EXPECT_FLOAT_EQ(target->Armor, c.armorAfter);
    EXPECT_EQ(target->Hitpoints(), 100 - c.hitpointsLost);
    // InflictDamage writes its results back into the caller's Damage, so each case needs a new
    // one.
    EXPECT_EQ(hit.hitpointsLost, c.hitpointsLost);
    EXPECT_FLOAT_EQ(hit.armorLost, c.armorLost);
    EXPECT_EQ(hit.startHitpoints, 100);
    EXPECT_EQ(hit.endHitpoints, 100 - c.hitpointsLost);
    EXPECT_FLOAT_EQ(hit.startArmor, c.armor);
    EXPECT_FLOAT_EQ(hit.endArmor, c.armorAfter);
  }
}

// Halving 7 gives 3, as the half is dropped. With both flags the result is 7, which fits doubling
// first (14, then 7); halving first would give 6.
TEST_F(DamageTest, WeaknessDoublesAndDefenceHalvesTowardZero) {
  struct Case {
    bool weak, defends;
    int32_t amount, dealt;
  };
  for (const Case& c : std::vector<Case>{{false, true, 7, 3}, {true, false, 7, 14}, {true, true, 7, 7}}) {
    auto* actor = engine::World::Get().CreateGameObject("Guarded")->AddComponent<Guarded>();
    actor->weak = c.weak;
    actor->defends = c.defends;
    actor->SetHitpoints(100);
    Damage hit;
    hit.amount = c.amount;
    actor->InflictDamage(hit);
    // The doubled or halved value replaces amount in the hit itself, not just in the hit points
    // taken.
    EXPECT_EQ(hit.amount, c.dealt);
    EXPECT_EQ(actor->Hitpoints(), 100 - c.dealt);
  }
}

TEST_F(DamageTest, AHandlerThatCancelsTheHitLeavesNoLookNoTextAndNoDeath) {
  Character* target = Target(0, 1);
  bool took = false;
  // The handler gets the Damage by reference before it is applied, so setting amount to 0 cancels
  // the hit. The events belong to the class and not to one actor, so the scoped subscriptions
  // matter: they end with the test.
  auto cancel =
      Character::OnCharacterGoingToTakeDamage.SubscribeScoped([](Character*, Damage& d) { d.amount = 0; });
  auto seen =
      Character::OnCharacterTookDamage.SubscribeScoped([&took](Character*, const Damage&) { took = true; });
  target->SetHitpoints(0);  // already below 1: the hit must still not kill
  Damage hit;
  hit.amount = 5;
  hit.showFloatingText = true;
  target->InflictDamage(hit);
  // A cancelled hit still raises the event for damage taken; only its effects are left out. That
  // includes the death test, so an actor at 0 hit points survives it.
  EXPECT_TRUE(took);
  EXPECT_TRUE(target->Alive());
  EXPECT_LT(target->damagedTics, 1);
  EXPECT_TRUE(FloatingTexts().empty());
}

// A critical hit shows its text without showFloatingText, and the number is the hit's amount, not
// the hit points lost. The three hits total 7 against armour 10, so nothing reaches the hit
// points, and the quiet one leaves no text.
TEST_F(DamageTest, TextsOfCriticalAndShownHits) {
  Character* target = Target(10);
  Damage critical;
  critical.amount = 4;
  critical.isCritical = true;
  target->InflictDamage(critical);  // fully absorbed, still shown
  Damage quiet;
  quiet.amount = 1;
  target->InflictDamage(quiet);
  Damage shown;
  shown.amount = 2;
  shown.showFloatingText = true;
  target->InflictDamage(shown);
  EXPECT_EQ(FloatingTexts(), (std::vector<std::u16string>{u"4!", u"-2"}));
  EXPECT_EQ(target->Hitpoints(), 100);
}

// The hit takes 5 hit points to exactly 0. The death event passes the address of the very Damage
// given to InflictDamage, which is why pointers are compared.
TEST_F(DamageTest, HitBelowOneHitpointKillsWithTheDamage) {
  Character* target = Target(0, 5);
  const Damage* deathDamage = nullptr;
  Character::DeathReason reason = Character::DeathReason::Unknown;
  auto died = Character::OnCharacterDied.SubscribeScoped(
      [&](Character*, Character::DeathReason r, const Damage* d) { reason = r, deathDamage = d; });
  Damage hit;
  hit.amount = 5;
  target->InflictDamage(hit);
  EXPECT_FALSE(target->Alive());
  EXPECT_EQ(reason, Character::DeathReason::DamageTaken);
  EXPECT_EQ(deathDamage, &hit);
  EXPECT_EQ(target->Hitpoints(), 0);
}

TEST_F(DamageTest, HealAtFullRaisesBothEventsAndShowsItsAmount) {
  Character* target = Target(0);
  target->Init();
  int events = 0;
  auto going = Character::OnCharacterGoingToBeHealed.SubscribeScoped([&](Character*, Damage&) { ++events; });
  auto done = Character::OnCharacterWasHealed.SubscribeScoped([&](Character*, const Damage&) { ++events; });
  Damage heal;
  heal.amount = 5;
  target->ApplyHeal(heal);
  // One from each event: a heal that can add nothing still runs through both, and its text shows
  // the 5 asked for, not the 0 gained.
  EXPECT_EQ(events, 2);
  EXPECT_EQ(target->Hitpoints(), 100);
  EXPECT_EQ(FloatingTexts(), (std::vector<std::u16string>{u"+5"}));

  // Below the maximum it is capped there; a handler that brings it below 1 stops it.
  target->SetHitpoints(98);
  // 98 + 5 would be 103; the heal stops at 100.
  Damage more;
  more.amount = 5;
  target->ApplyHeal(more);
  EXPECT_EQ(target->Hitpoints(), 100);
  auto veto =
      Character::OnCharacterGoingToBeHealed.SubscribeScoped([](Character*, Damage& d) { d.amount = 0; });
  target->SetHitpoints(50);
  Damage vetoed;
  vetoed.amount = 5;
  target->ApplyHeal(vetoed);
  EXPECT_EQ(target->Hitpoints(), 50);
}

// Two matching tags still add the bonus once, 10 + 3 = 13 and not 16. Without a match, or with a
// bonus of 0, the amount stays 10.
TEST_F(DamageTest, BonusDamageAddsOnceForAnyMatchingTag) {
  Character* target = Target(0);
  target->tags = {u"undead", u"beast"};
  struct Case {
    int32_t bonus;
    std::vector<std::u16string> to;
    int32_t amount;
  };
  for (const Case& c :
       std::vector<Case>{{3, {u"beast", u"undead"}, 13}, {3, {u"fish"}, 10}, {0, {u"beast"}, 10}}) {
    Damage hit;
    hit.amount = 10;
    // Changes amount in place and inflicts nothing, so the same target serves all cases.
    hit.AddBonusDamageForCharacter(*target, c.bonus, c.to);
    EXPECT_EQ(hit.amount, c.amount);
  }
}

}  // namespace
}  // namespace glyphrun
