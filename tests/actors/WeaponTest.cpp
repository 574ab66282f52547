// The attack cycle: phase lengths by attack speed, the states tic by tic, zero-length phases,
// range and depth, losing the target, cooldown by game time, resources and the bullet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/ThrowStone.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "items/InventoryResources.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using S = Weapon::State;

// Owner and target stand two columns apart in a started run, and the weapons are driven by hand: a
// weapon advances only when a test calls its UpdateTic, apart from the time that Tic lets pass.
class WeaponTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    // A velocity of 0 keeps the bullet where it was made.
    WriteAsset("Bullets/Poke", "{type:Bullet,id:poke,velocity:0,tags:[melee]}");
    WriteAsset("Weapons/Plain", "{type:Weapon,id:plain,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/NotOne", "{type:Character,id:rock}");
    WriteAsset("Weapons/Stones", "{type:ThrowStone,id:stones,bulletPrefab:Bullets/Poke}");
    // All three phases are empty, which loading has to repair.
    WriteAsset("Weapons/Instant", "{type:Weapon,id:instant,cast:0,perf:0,cooldown:0}");
    WriteAsset("Bullets/Far", "{type:Bullet,id:far}");
    StartRun(MakeQuest("{id:t,seconds:60}"));
    owner = Spawn("Actors/Dummy", 10);
    target = Spawn("Actors/Foe", 12);
  }

  // Builds a weapon and gives it the owner. A path without a T fails the test here but still
  // returns null, as ASSERT cannot be used in a function with a return value.
  template <class T = Weapon>
  T* MakeWeapon(const std::string& path = "Weapons/Plain") {
    engine::GameObject* o = engine::Templates::Instantiate(path);
    T* w = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(w, nullptr);
    if (w) w->Owner = engine::Handle<Character>(owner);
    return w;
  }
  // The states the weapon is in after each of n tics.
  static std::vector<S> Run(Weapon& w, int n) {
    // The state is noted after each tic, so the one before the first tic is not in the list.
    std::vector<S> seen;
    for (int i = 0; i < n; ++i) {
      w.UpdateTic();
      seen.push_back(w.CurrentState());
    }
    return seen;
  }

  Character* owner = nullptr;
  Character* target = nullptr;
};

// Points are dealt in turn to cast, performance and cooldown: 4 points take 2, 1 and 1 tics, and
// negative ones add tics the same way. A phase never drops below 1, and one of 0 or 1 tics keeps
// its length, its share being lost. With -30 on 15, 1 and 5, the ten points for the performance go
// nowhere and the result is 25, 1 and 15.
TEST_F(WeaponTest, AttackSpeedDealsItsPointsOverTheThreePhases) {
  struct Case {
    int32_t speed, cast, perf, cooldown;
    int32_t expectCast, expectPerf, expectCool;
  };
  const Case cases[] = {
      {0, 15, 5, 5, 15, 5, 5},          {1, 15, 5, 5, 14, 5, 5},
      {3, 15, 5, 5, 14, 4, 4},          {4, 15, 5, 5, 13, 4, 4},
      {-2, 15, 5, 5, 16, 6, 5},         {100, 15, 5, 5, 1, 1, 1},
      {-99999, 15, 5, 5, 33348, 33338, 33338}, {-30, 15, 1, 5, 25, 1, 15},
      {-6, 0, 5, 5, 0, 7, 7},           {6, 15, 0, 1, 13, 0, 1},
  };
  for (const Case& c : cases) {
    // The weapon stands alone with no owner or template, as only the arithmetic on its three
    // phases is tested.
    Weapon w;
    w.cast = c.cast;
    w.perf = c.perf;
    w.cooldown = c.cooldown;
    w.UpdateAttackTicsWithAttackSpeed(c.speed);
    EXPECT_EQ(w.GetCastTics(), c.expectCast) << c.speed;
    EXPECT_EQ(w.GetPerfTics(), c.expectPerf) << c.speed;
    EXPECT_EQ(w.GetCooldown(), c.expectCool) << c.speed;
  }
}

TEST_F(WeaponTest, ADefaultWeaponCastsFifteenPerformsFiveAndCoolsFive) {
  Weapon* w = MakeWeapon();
  int attacks = 0;
  // The subscription lasts as long as the returned object, so it must be kept in a variable even
  // though nothing reads it.
  auto sub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character* a, Character* t, Weapon* weapon) {
    EXPECT_EQ(a, owner);
    EXPECT_EQ(t, target);
    EXPECT_EQ(weapon, w);
    ++attacks;
  });
  ASSERT_EQ(w->CurrentState(), S::Waiting);
  w->Attack(target, true);
  EXPECT_EQ(w->CurrentState(), S::Casting);
  // The fifteenth tic already belongs to the next phase, so 14 tics show Casting. Tics 15 to 19
  // perform, 20 to 24 cool down, and 25 is the first one waiting.
  const std::vector<S> seen = Run(*w, 26);
  std::vector<S> expected(14, S::Casting);
  expected.insert(expected.end(), 5, S::Performing);
  expected.insert(expected.end(), 5, S::Cooldown);
  expected.insert(expected.end(), 2, S::Waiting);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(attacks, 1);
  // The whole cycle makes a single bullet, matching the single attack.
  EXPECT_EQ(level->bullets.size(), 1u);
}

// With no cast time the attack is carried out before Attack returns, and each empty phase after it
// is skipped in the same call. The weapon ends in the first phase that has a length, or waiting if
// there is none.
TEST_F(WeaponTest, AZeroCastExecutesInsideAttackAndPassesThroughEmptyPhases) {
  struct Case {
    int32_t perf, cooldown;
    S after;
  };
  for (const Case c : {Case{5, 5, S::Performing}, Case{0, 5, S::Cooldown}, Case{0, 0, S::Waiting}}) {
    Weapon* w = MakeWeapon();
    w->cast = 0;
    w->perf = c.perf;
    w->cooldown = c.cooldown;
    // The lengths in use are computed from the fields, so changing the fields has no effect until
    // this call.
    w->UpdateAttackSpeed();
    std::vector<std::pair<S, S>> changes;
    auto sub = w->OnStateChange.SubscribeScoped([&](Weapon&, S now, S before) { changes.emplace_back(now, before); });
    int attacks = 0;
    auto attackSub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character*, Character*, Weapon*) { ++attacks; });
    w->Attack(target, true);
    EXPECT_EQ(w->CurrentState(), c.after);
    EXPECT_EQ(attacks, 1);
    ASSERT_FALSE(changes.empty());
    // The changes that follow the cast run inside the step into Casting, whose own event goes out
    // last. A listener that trusts the final event would therefore take the weapon to be casting
    // when it is not.
    EXPECT_EQ(changes.back(), std::make_pair(S::Casting, c.after)) << "the last change names Casting as new";
  }
}

// In a one-way location a target behind the owner is within range at any distance tried, here 30
// columns against a range of 5. In a two-way one the distance counts on both sides. Depth may
// differ by 1 at most, whatever the columns.
TEST_F(WeaponTest, RangeKeepsToDepthAndTheDirectionsOfTheLocation) {
  Weapon* w = MakeWeapon();
  w->baseRange = 5;
  // The range in use is derived from the base, so it has to be computed again after the base
  // changes.
  w->UpdateRange();
  struct Case {
    bool twoWay;
    int32_t dx, dz;
    bool within;
  };
  const Case cases[] = {{false, -30, 0, true}, {true, -30, 0, false}, {true, -5, 0, true}, {false, 5, 1, true},
                        {false, 5, 2, false},  {false, 6, 0, false},  {false, 0, -1, true}};
  for (const Case& c : cases) {
    level->questData->twoWay = c.twoWay;
    target->PositionX = owner->PositionX + c.dx;
    target->PositionZ = owner->PositionZ + c.dz;
    EXPECT_EQ(w->IsTargetWithinRange(target), c.within) << c.twoWay << " " << c.dx << " " << c.dz;
  }
}

// The talent is added to the base, and the sum is kept between 1 and the larger of base and
// maximum. 3 - 10 is raised to 1, and 10 + 20 is cut to 22, but a base of 30 stays 30 because it
// exceeds the maximum itself.
TEST_F(WeaponTest, RangeIsAtLeastOneAndCappedByTheLargerOfMaxAndBase) {
  auto talents = std::make_shared<testing_support::FakeTalentTree>();
  // The owner shares this tree with the test, so each case can set the talent again without
  // replacing it.
  owner->talentTree = talents;
  struct Case {
    int32_t baseRange, maxRange;
    float talent;
    int32_t range;
  };
  for (const Case c : {Case{3, 22, -10, 1}, Case{30, 22, 0, 30}, Case{10, 22, 20, 22}, Case{2, 22, 3, 5}}) {
    Weapon* w = MakeWeapon();
    w->baseRange = c.baseRange;
    w->maxRange = c.maxRange;
    talents->Set(u"range", c.talent);
    w->UpdateRange();
    EXPECT_EQ(w->range, c.range) << c.baseRange << " " << c.talent;
  }
}

TEST_F(WeaponTest, ATargetThatDiesDuringTheCastIsDroppedWithoutAnAttack) {
  Weapon* w = MakeWeapon();
  int attacks = 0;
  auto sub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character*, Character*, Weapon*) { ++attacks; });
  w->Attack(target, true);
  // Three tics are well inside the cast of 15, so no attack has been carried out when the target
  // dies.
  Run(*w, 3);
  target->Die(Character::DeathReason::Custom);
  // The loss is noticed on the weapon's next tic, which sends it back to waiting instead of
  // letting the cast finish.
  w->UpdateTic();
  EXPECT_EQ(w->CurrentState(), S::Waiting);
  EXPECT_EQ(attacks, 0);
  w->Attack(target, true);
  EXPECT_EQ(w->CurrentState(), S::Waiting) << "a dead target is ignored";
}

TEST_F(WeaponTest, AStunLengthensThePhasesUntilItEndsAndThenTheyEndByTheirNormalLength) {
  Weapon* w = MakeWeapon();
  ItemData::Stat stun;
  stun.type = ItemData::Stat::Type::Stun;
  auto* modifier = engine::World::Get().CreateGameObject("Stun")->AddComponent<StatModifier>();
  modifier->id = u"stun";
  modifier->statData = stun;
  // The stun lasts 20 tics of its own controller, which is not moved by the weapon's tics.
  modifier->ticDuration = 20;
  owner->AddStatModifier(modifier);
  w->Attack(target, true);
  Run(*w, 20);
  // A stun acts like an attack speed of -99999: a third of it, 33333, is added to the cast of 15.
  EXPECT_EQ(w->GetCastTics(), 33348);
  EXPECT_EQ(w->CurrentState(), S::Casting);
  // Only the modifiers advance here. The weapon's count stays at 20 while the stun runs out.
  for (int i = 0; i < 20; ++i) owner->statModController->UpdateTic();
  ASSERT_TRUE(modifier->done);
  // The length shrinks back to 15 but the tics spent while stunned are kept, so the cast ends at
  // once.
  w->UpdateTic();
  EXPECT_EQ(w->GetCastTics(), 15);
  EXPECT_EQ(w->CurrentState(), S::Performing) << "21 tics already reach the normal cast";
}

TEST_F(WeaponTest, AWeaponLeftAloneDuringItsCooldownComesOffItByGameTime) {
  Weapon* w = MakeWeapon();
  w->Attack(target, true);
  // The twentieth tic is the first one in the cooldown.
  Run(*w, 20);
  ASSERT_EQ(w->CurrentState(), S::Cooldown);
  // Game time moves on while the weapon gets no tics of its own. Its single tic afterwards ends a
  // cooldown that would otherwise need five, so the weapon compares times and does not only count
  // its updates.
  for (int i = 0; i < 5; ++i) Tic();
  w->UpdateTic();
  EXPECT_EQ(w->CurrentState(), S::Waiting);
}

TEST_F(WeaponTest, ResourcesAreSpentPerAttackEvenWithoutABulletAndStonesNeedAStone) {
  InventoryResources& resources = InventoryResources::singleton();
  Weapon* w = MakeWeapon();
  // Without a bullet the attack still counts and still costs its wood, and the lack is reported as
  // one error.
  w->bulletPrefab.clear();
  w->spendsResource = Data::Resource::Wood;
  w->resourceSpentPerAttack = 2;
  resources.AddResourceOfType(Data::Resource::Wood, 3);
  EXPECT_TRUE(w->IsReady());
  int attacks = 0;
  auto sub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character*, Character*, Weapon*) { ++attacks; });
  w->Attack(target, true);
  // Fifteen tics complete the cast. The wood is paid when the attack is carried out: 3 - 2 leaves
  // 1.
  Run(*w, 15);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Wood), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Bullet prefab missing for weapon ", 0), 0u);
  // These tics take the weapon past its remaining phases, so it is the missing wood and not the
  // cooldown that keeps it from being ready.
  Run(*w, 12);
  EXPECT_FALSE(w->IsReady()) << "1 wood is less than an attack";

  // This kind needs a stone without any resource being set on it by the test.
  auto* stones = MakeWeapon<ThrowStone>("Weapons/Stones");
  EXPECT_FALSE(stones->IsReady());
  resources.AddResourceOfType(Data::Resource::Stone, 1);
  EXPECT_TRUE(stones->IsReady());
  // With no cast the stone is thrown and spent within Attack, so no tics are needed before the
  // count is checked.
  stones->cast = 0;
  stones->UpdateAttackSpeed();
  stones->Attack(target, true);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Stone), 0);
}

// The exit is an offset from the holder's column, mirrored by its facing: 10 + 3 to one side and
// 10 - 3 to the other. For a foe the sides are swapped, so looking left gives 13. Having no
// direction counts as looking right for the character that is no foe.
TEST_F(WeaponTest, TheBulletLeavesFromTheExitOfTheHandInTheOwnersFacing) {
  struct Case {
    bool foe;
    Character::LookDirection look;
    bool rightHand;
    int32_t x;
  };
  const Case cases[] = {{false, Character::LookDirection::Right, true, 13},
                        {false, Character::LookDirection::Left, true, 7},
                        {false, Character::LookDirection::Right, false, 12},
                        {true, Character::LookDirection::Left, true, 13},
                        {true, Character::LookDirection::Right, true, 7},
                        {false, Character::LookDirection::None, true, 13}};
  for (const Case& c : cases) {
    Character* holder = c.foe ? Spawn("Actors/Foe", 10) : Spawn("Actors/Dummy", 10);
    Weapon* w = MakeWeapon();
    w->Owner = engine::Handle<Character>(holder);
    holder->lookDirection = c.look;
    holder->level = 4;
    // The two hands have different exits, so a bullet at 12 with no height or depth can only come
    // from the left one.
    w->projectileExit = IntPosition(3, 1, 2);
    w->projectileExitLeftHand = IntPosition(2, 0, 0);
    w->IsOnRightHand = c.rightHand;
    w->baseDamage = 6;
    // The attack comes first because it selects the bullet that MakeBullet then builds.
    w->Attack(target, true);
    Bullet* b = w->MakeBullet();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->PositionX, c.x);
    EXPECT_EQ(b->PositionY, c.rightHand ? 1 : 0);
    EXPECT_EQ(b->PositionZ, c.rightHand ? 2 : 0);
    EXPECT_EQ(b->Owner.get(), holder);
    EXPECT_EQ(b->lookDirection, c.look);
    // Level, facing and owner are taken from the holder, while the damage comes from the weapon.
    EXPECT_EQ(b->level, 4);
    EXPECT_EQ(b->damageAmount, 6);
    EXPECT_EQ(b->weapon(), w);
  }
}

TEST_F(WeaponTest, AlternativeBulletsMatchElementAndDistance) {
  Weapon* w = MakeWeapon();
  w->element = ItemData::Element::Ice;
  // The fire entry would fit at each distance tried but not the element of this ice weapon. The
  // ice entry fits from 2 to 5, with 2 itself included.
  w->alternativeBullets = {{"Bullets/Near", ItemData::Element::Fire, 0, 999},
                           {"Bullets/Far", ItemData::Element::Ice, 2, 5}};
  struct Case {
    int32_t dx;
    bool allow;
    std::string chosen;
  };
  // At a distance of 6, or when the second argument of Attack forbids alternatives, the weapon's
  // own bullet is used.
  for (const Case& c : {Case{2, true, "Bullets/Far"}, Case{6, true, "Bullets/Poke"}, Case{2, false, "Bullets/Poke"}}) {
    target->PositionX = owner->PositionX + c.dx;
    // The attack of the previous case is still running and has to end before a new bullet can be
    // chosen.
    w->Interrupt();
    w->Attack(target, c.allow);
    EXPECT_EQ(w->selectedBulletPrefab, c.chosen) << c.dx;
  }
}

TEST_F(WeaponTest, AQuestStartTakesAWeaponOffItsCooldown) {
  Weapon* w = MakeWeapon();
  w->SetState(S::Cooldown);
  // The event is raised by hand, and the weapon reacts to it without a tic.
  GameStates::OnQuestStarting.Raise(level->questData);
  EXPECT_EQ(w->CurrentState(), S::Waiting);
}

TEST_F(WeaponTest, ATemplateWithoutAWeaponIsReportedAndAllEmptyPhasesAreRepaired) {
  // The template itself is valid but holds a character, so loading reports the path and returns
  // null.
  EXPECT_EQ(Weapon::LoadFromFile("Weapons/NotOne"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Weapons/NotOne is not a Weapon");

  Weapon* w = Weapon::LoadFromFile("Weapons/Instant");
  ASSERT_NE(w, nullptr);
  // Only the cooldown is raised, to 1. Cast and performance may stay empty, since one phase with a
  // length is enough to keep attacks from following each other without any time passing.
  EXPECT_EQ(w->cooldown, 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "instant cannot have cast, perf and cooldown all <= 0. Setting Cooldown = 1.");
}

}  // namespace
}  // namespace glyphrun
