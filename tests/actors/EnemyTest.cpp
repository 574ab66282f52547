// The foe: waking by distance, by damage and without a wake-up, falling asleep without a
// weapon, chasing one way and two ways, clean-up behind the hero, scripted walks, the attack
// cycle tic by tic (one tic of modifiers and timers per tic), impact damage, frames and tags.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ActorFixture.h"
#include "abilities/Summon.h"
#include "actors/Enemy.h"
#include "actors/TagList.h"
#include "actors/Weapon.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using S = Enemy::State;

// The foes differ in one trait each: Biter has a full attack cycle, Snapper no cooldown, Walker a
// step every 2 tics, and Unarmed no weapon. The bullet has velocity 0, so the tests place the
// victim one column from the foe.
class EnemyTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Bullets/Bite", "{type:Bullet,id:bite,velocity:0,tags:[enemy,melee]}");
    // cast 2, perform 1, cooldown 2: one attack every 5 tics.
    WriteAsset("Foes/Biter",
               "{type:Enemy,id:biter,hitpoints:100,children:[{type:Weapon,name:Jaw,id:jaw,cast:2,perf:1,"
               "cooldown:2,bulletPrefab:Bullets/Bite}]}");
    // No cooldown: the weapon is ready again in the tic its attack ends.
    WriteAsset("Foes/Snapper",
               "{type:Enemy,id:snapper,hitpoints:100,children:[{type:Weapon,name:Jaw,id:jaw,cast:2,perf:1,"
               "cooldown:0,bulletPrefab:Bullets/Bite}]}");
    WriteAsset("Foes/Walker",
               "{type:Enemy,id:walker,hitpoints:100,ticsPerMove:2,children:[{type:Weapon,name:Jaw,id:jaw,"
               "bulletPrefab:Bullets/Bite}]}");
    WriteAsset("Foes/Unarmed", "{type:Enemy,id:unarmed,hitpoints:5,wakeupDistance:10}");
  }

  // Starts a new run and puts the hero back at the origin, so loops can call it once per case. It
  // does not clear the recorded changes.
  void Run(bool twoWay = false) {
    StartRun(MakeQuest(twoWay ? "{id:t,seconds:60,twoWay:True}" : "{id:t,seconds:60}"));
    hero->PositionX = 0;
    hero->PositionZ = 0;
  }

  // Subscribes after the spawn, so changes made while spawning are not recorded. Where a spawn
  // gives no foe, null is returned and nothing is subscribed.
  Enemy* Foe(const std::string& path, int32_t x, int32_t z = 0) {
    Enemy* foe = Spawn<Enemy>(path, x, z);
    if (foe)
      foe->OnEnemyStateChange.Subscribe(
          [this](Enemy*, S now, S before) { changes.emplace_back(now, before); });
    return foe;
  }

  // Wakes the foe by a hit from `from`, so that `from` becomes its target.
  static void HitBy(Enemy& foe, Character& from) {
    Damage d;
    d.amount = 1;
    // The owner of the damage is the one who becomes the target of a sleeping foe.
    d.Owner = engine::Handle<Character>(&from);
    foe.InflictDamage(d);
  }

  // Pairs of new state and previous state, in that order, gathered from all foes of the test.
  std::vector<std::pair<S, S>> changes;
};

// The waking state lasts no time here, so it is passed over in silence: listeners see one change,
// straight from Sleeping to Engaging.
TEST_F(EnemyTest, WithoutWakeUpTicsASleeperGoesStraightToEngagingWithOneChange) {
  Run();
  Enemy* foe = Foe("Foes/Biter", 3);
  Character* dummy = Spawn("Actors/Dummy", 2);
  HitBy(*foe, *dummy);
  EXPECT_EQ(foe->CurrentState(), S::Engaging);
  EXPECT_EQ(foe->target.get(), dummy);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(S::Engaging, S::Sleeping));
}

// A hit by a summon counts as one by its owner, so the hero becomes the target. This holds only
// for the hit that wakes the foe; the later one from the dummy changes nothing.
TEST_F(EnemyTest, AFoeHurtBySummonTurnsOnTheSummoner) {
  Run();
  Enemy* foe = Foe("Foes/Biter", 3);
  auto* summon = engine::World::Get().CreateGameObject("Summon")->AddComponent<Summon>();
  summon->owner = engine::Handle<Character>(hero);
  HitBy(*foe, *summon);
  EXPECT_EQ(foe->target.get(), hero);
  // Awake, it keeps its target whoever hits it next.
  Character* dummy = Spawn("Actors/Dummy", 2);
  HitBy(*foe, *dummy);
  EXPECT_EQ(foe->target.get(), hero);
}

TEST_F(EnemyTest, AnUnarmedFoeFallsAsleepOnEveryWakeAndWakesOnTheNextTic) {
  Run();
  Enemy* foe = Foe("Foes/Unarmed", 5);
  // At column 5 the foe is within its wake-up distance of 10 on every tic, so it wakes each time,
  // finds no weapon and is asleep again before the tic ends.
  for (int i = 0; i < 3; ++i) {
    foe->UpdateTic();
    EXPECT_EQ(foe->CurrentState(), S::Sleeping);
  }
  // Each wake falls through WakingUp and Engaging back to Sleeping: one change per tic.
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_FALSE(foe->IsAwake());
}

// The test is foe column minus hero column, at most wakeupDistance. 10 wakes at a distance of 10
// and 11 does not, while a foe 40 columns behind gives -40 and wakes even with a distance of 0.
TEST_F(EnemyTest, WakesByTheSignedDistanceAheadOfTheHero) {
  struct Case {
    int32_t foeX, wakeupDistance;
    bool wakes;
  };
  const Case cases[] = {{10, 10, true}, {11, 10, false}, {-40, 0, true}, {0, 0, true}, {1, 0, false}};
  for (const Case& c : cases) {
    Run();
    Enemy* foe = Foe("Foes/Biter", c.foeX);
    foe->wakeupDistance = c.wakeupDistance;
    foe->UpdateTic();
    EXPECT_EQ(foe->IsAwake(), c.wakes) << c.foeX << " " << c.wakeupDistance;
    if (c.wakes) {
      EXPECT_EQ(foe->target.get(), hero);
    }
    engine::World::Get().Destroy(&foe->gameObject());
  }
}

// The gap is measured from the foe's right edge and must exceed the limit, 60 in a one-way quest
// and 100 in a two-way one. For 61 the foe stands at 138, its edge is at 139, and 200 - 139 = 61
// removes it.
TEST_F(EnemyTest, FoesFarBehindTheHeroAreCleanedUpWithoutDying) {
  struct Case {
    bool twoWay;
    int32_t rightEdgeBehind;
    bool cleaned;
  };
  const Case cases[] = {{false, 60, false}, {false, 61, true}, {true, 100, false}, {true, 101, true}};
  for (const Case& c : cases) {
    Run(c.twoWay);
    // The changes of earlier cases would otherwise be searched for Dying too.
    changes.clear();
    hero->PositionX = 200;
    // collisionWidth 1: the right edge is x + 1.
    Enemy* foe = Foe("Foes/Biter", 200 - c.rightEdgeBehind - 1);
    foe->UpdateTic();
    EXPECT_EQ(!foe->Alive(), c.cleaned) << c.twoWay << " " << c.rightEdgeBehind;
    if (c.cleaned) {
      EXPECT_EQ(foe->deathReason, Character::DeathReason::DecorationCleanup);
      // The foe is no longer alive, yet it must not have entered Dying, unlike one killed by
      // damage.
      for (const auto& change : changes) EXPECT_NE(change.first, S::Dying);
    }
    engine::World::Get().Destroy(&foe->gameObject());
  }
}

// 8 tics at 2 tics per step are 4 steps. In a two-way quest that takes the foe from -10 to -6; in
// a one-way quest it does not turn back for a hero to its right. Depth needs 2 of those steps in
// both.
TEST_F(EnemyTest, AChaserStepsRightOnlyInTwoWayQuests) {
  for (bool twoWay : {false, true}) {
    Run(twoWay);
    Enemy* foe = Foe("Foes/Walker", -10, 2);
    foe->WakeUp();
    ASSERT_EQ(foe->CurrentState(), S::Engaging);
    for (int i = 0; i < 8; ++i) foe->UpdateTic();
    EXPECT_EQ(foe->PositionZ, 0) << "depth is chased either way";
    EXPECT_EQ(foe->PositionX, twoWay ? -6 : -10) << twoWay;
    engine::World::Get().Destroy(&foe->gameObject());
  }
}

// The count returns to 0 in each tic that takes a step. With 2 tics per step that happens on tics
// 2 and 4, so after 5 tics the foe has gone from 10 to 8.
TEST_F(EnemyTest, WhileEngagingTheStateTimeCountsSinceTheLastStep) {
  Run();
  Enemy* foe = Foe("Foes/Walker", 10);
  foe->WakeUp();
  std::vector<int32_t> seen;
  for (int i = 0; i < 5; ++i) {
    foe->UpdateTic();
    seen.push_back(foe->GetStateTimeRepresentation());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1, 0, 1}));
  EXPECT_EQ(foe->PositionX, 8);
  EXPECT_EQ(foe->GetStateNumericRepresentation(), 2);
}

// While a destination is set, the foe walks instead of running its states, but its weapon still
// advances one tic per tic and it keeps facing the hero. It therefore walks right to column 5
// while looking left.
TEST_F(EnemyTest, AScriptedWalkKeepsTheWeaponAndFacingButNotTheStateLogic) {
  Run(true);
  Enemy* foe = Foe("Foes/Walker", 3);
  int arrivals = 0;
  foe->OnDestinationReached.Subscribe([&arrivals](Enemy*) { ++arrivals; });
  foe->destination = std::make_pair(5, 1);
  Weapon* w = foe->weapon.get();
  ASSERT_NE(w, nullptr);
  const int32_t weaponTicsBefore = w->StateElapsedTics();
  // The walk from (3, 0) to (5, 1) is over before the 8 tics are, so the extra tics show that
  // arrival is reported only once.
  for (int i = 0; i < 8; ++i) foe->UpdateTic();
  EXPECT_EQ(foe->CurrentState(), S::Sleeping) << "the hero is within reach of waking, yet it walks on";
  EXPECT_EQ(std::make_pair(foe->PositionX, foe->PositionZ), std::make_pair(5, 1));
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(foe->destinationReached);
  EXPECT_EQ(w->StateElapsedTics(), weaponTicsBefore + 8);
  EXPECT_EQ(foe->lookDirection, Character::LookDirection::Left);
  // Moves the hero to the other side of the foe, which has already arrived; the next tic turns it.
  hero->PositionX = 9;
  foe->UpdateTic();
  EXPECT_EQ(foe->lookDirection, Character::LookDirection::Right);
}

// An attack that ends while the weapon is ready again starts the next one in the same tic;
// the foe's own tic (modifiers, regeneration, the weapon) still runs once.
TEST_F(EnemyTest, AttacksFollowEachOtherEveryCycleWithOneFoeTicPerTic) {
  // Cast 2 and perform 1 make a cycle of 3 tics, so attacks start on 1, 4, 7 and so on. If the
  // restart waited for the next tic, the gaps would be 4.
  Run();
  Enemy* foe = Foe("Foes/Snapper", 3);
  // Foes' bullets strike the hero only.
  hero->PositionX = 2;
  hero->SetHitpoints(100);
  int foeTics = 0;
  foe->OnUpdateTic.Subscribe([&foeTics](Character*) { ++foeTics; });
  HitBy(*foe, *hero);
  std::vector<int> attackTics;
  for (int tic = 1; tic <= 16; ++tic) {
    const size_t before = changes.size();
    foe->UpdateTic();
    // Only the changes added during this tic are looked at, which ties each attack to its tic
    // number.
    for (size_t i = before; i < changes.size(); ++i) {
      if (changes[i].first == S::Attacking) attackTics.push_back(tic);
    }
  }
  EXPECT_EQ(attackTics, (std::vector<int>{1, 4, 7, 10, 13, 16}));
  // Going through more than one state in a tic must not repeat the foe's own update, or modifiers
  // and regeneration would run too fast.
  EXPECT_EQ(foeTics, 16);
  // The sixth attack has only begun on tic 16 and has not struck yet. While attacking, the number
  // reported for the state is 30 plus the weapon's state, here Casting with 0 tics elapsed.
  EXPECT_EQ(hero->Hitpoints(), 95) << "five bites of 1";
  EXPECT_EQ(foe->GetStateNumericRepresentation(), 30 + static_cast<int32_t>(Weapon::State::Casting));
  EXPECT_EQ(foe->GetStateTimeRepresentation(), 0);
}

// The weapon still has its cast of 2 tics ahead when the attack starts, so the 3 points gone after
// a single tic can only be the impact damage.
TEST_F(EnemyTest, ImpactDamageLandsAtOnceWhenTheAttackStarts) {
  Run();
  Enemy* foe = Foe("Foes/Biter", 3);
  foe->impactDamage = 3;
  Character* dummy = Spawn("Actors/Dummy", 2);
  HitBy(*foe, *dummy);
  foe->UpdateTic();
  ASSERT_EQ(foe->CurrentState(), S::Attacking);
  EXPECT_EQ(dummy->Hitpoints(), 97) << "before the weapon's own hit";
}

// 12 tics are more than two full cycles of 5, enough for the state to change if it could. Once
// hostile again, the foe carries on from Attacking without falling asleep first.
TEST_F(EnemyTest, ANonHostileFoeLeftAttackingStaysThere) {
  Run();
  Enemy* foe = Foe("Foes/Biter", 3);
  Character* dummy = Spawn("Actors/Dummy", 2);
  HitBy(*foe, *dummy);
  foe->UpdateTic();
  ASSERT_EQ(foe->CurrentState(), S::Attacking);
  foe->hostile = false;
  for (int i = 0; i < 12; ++i) foe->UpdateTic();
  EXPECT_EQ(foe->CurrentState(), S::Attacking);
  foe->hostile = true;
  for (int i = 0; i < 12; ++i) foe->UpdateTic();
  EXPECT_NE(changes.back().second, S::Sleeping);
  // Waking and the first attack account for two changes, so the rest must come from the cycle
  // starting again.
  EXPECT_GT(changes.size(), 3u);
}

// The hit of 50 both wakes and kills a sleeper with 5 hit points; death wins, and the foe ends up
// not awake.
TEST_F(EnemyTest, DyingByDamageEntersDying) {
  Run();
  Enemy* foe = Foe("Foes/Unarmed", 30);
  Character* dummy = Spawn("Actors/Dummy", 2);
  Damage d;
  d.amount = 50;
  d.Owner = engine::Handle<Character>(dummy);
  foe->InflictDamage(d);
  EXPECT_FALSE(foe->Alive());
  EXPECT_EQ(foe->CurrentState(), S::Dying);
  EXPECT_FALSE(foe->IsAwake());
}

// The frame is elapsed * frames / total, rounded down and kept within the sprite. With 4 frames, 2
// of 8 gives 1 and 2 of 3 gives 8 / 3 = 2. Elapsed times at or past the total hold the last frame,
// 3, while a total of 0 or a negative time gives frame 0.
TEST_F(EnemyTest, SpriteFramesFollowTheStateTime) {
  WriteAsset("Sprites/Four", "a\n%%\nb\n%%\nc\n%%\nd\n");
  WriteAsset("Foes/Pictured", "{type:Enemy,id:pictured,components:[{type:AsciiSprite,source:Sprites/Four}]}");
  Run();
  Enemy* foe = Foe("Foes/Pictured", 30);
  AsciiSprite* sprite = foe->mySprite.get();
  ASSERT_NE(sprite, nullptr);
  const std::tuple<int32_t, int32_t, int> cases[] = {{8, 0, 0},  {8, 1, 0}, {8, 2, 1},  {8, 7, 3}, {8, 8, 3},
                                                     {8, 50, 3}, {0, 5, 0}, {8, -1, 0}, {3, 2, 2}};
  for (const auto& [total, elapsed, frame] : cases) {
    foe->SetSpriteFrame(total, elapsed);
    EXPECT_EQ(sprite->GetFrameIndex(), frame) << total << " " << elapsed;
  }
}

// A foe's tag is a damage tag with _defence or _weak added, so a pierce hit meets pierce_defence.
// The two questions are answered separately: a hit with both tags gets yes twice, and one without
// tags gets no twice.
TEST_F(EnemyTest, WeaknessAndDefenceComeFromMatchingTags) {
  Run();
  Enemy* foe = Foe("Foes/Biter", 30);
  foe->tags = TagList{u"pierce_defence", u"blunt_weak"};
  struct Case {
    TagList damage;
    bool defence, weak;
  };
  const Case cases[] = {{TagList{u"pierce"}, true, false},
                        {TagList{u"blunt"}, false, true},
                        {TagList{u"slash"}, false, false},
                        {TagList{u"pierce", u"blunt"}, true, true},
                        {TagList{}, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(foe->HasDefenceAgainstDamageType(c.damage), c.defence);
    EXPECT_EQ(foe->IsWeakAgainstDamageType(c.damage), c.weak);
  }
}

}  // namespace
}  // namespace glyphrun
