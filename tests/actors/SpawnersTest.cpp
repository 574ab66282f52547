// The spawner and life-cycle components: when a burst comes (and that it comes once), the
// periodic stream and the triggered sequence with their counts, the treasure drop's gates,
// the owned decoration, death and clean-up events, shared deaths and bad spawn arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModifierFixture.h"
#include "actors/CharacterBurstSpawner.h"
#include "actors/CharacterDeathEvent.h"
#include "actors/CharacterOwnedDecorationSpawner.h"
#include "actors/CharacterPeriodicSpawner.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/CharacterSharedDeath.h"
#include "actors/CharacterTreasureSpawner.h"
#include "actors/Decoration.h"
#include "actors/TreasurePickup.h"
#include "engine/Templates.h"
#include "game/quests/ProgressFlags.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using Reason = Character::DeathReason;
using Event = CharacterBurstSpawner::LifecycleEvent;

// Attaches spawner and life-cycle components to characters in a running level and counts what
// appears there. SetUp writes the small templates and starts a quest; a test then adds a
// component, fills its fields, and either advances the owner or kills it before reading the
// level's lists. Owners are advanced in two ways: UpdateTic runs the character's own tic, while
// raising OnUpdateTic calls just the subscribers of that event. Progress flags are static, so
// tests that use them set or clear them for each case.
class SpawnersTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    WriteAsset("Foes/Nest", "{type:Enemy,id:nest,hitpoints:50,sleepIfNoWeapon:False}");
    WriteAsset("Foes/Minion", "{type:Enemy,id:minion,hitpoints:5,sleepIfNoWeapon:False}");
    WriteAsset("Pickups/Chest", "{type:TreasurePickup,id:chest}");
    WriteAsset("Decorations/Banner", "{type:Decoration,id:banner,components:[{type:AsciiSprite}]}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // The hero stands left of the owners, which the tests place from column 10 on; the decoration
    // test moves it to 40 to get the opposite side.
    hero->PositionX = 0;
  }

  int Count(const std::u16string& id) const {
    int n = 0;
    // Empty handles and dead characters still listed add 0, so a count can fall again once spawns
    // are killed.
    for (const auto& h : level->characters) n += h && h->id == id && h->Alive();
    return n;
  }

  // The fields are filled after AddComponent has returned, and callers change more of them through
  // the returned pointer, so this must be done before the awaited event.
  CharacterBurstSpawner* Burst(Character& owner, Event event, int32_t delay) {
    auto* burst = owner.gameObject().AddComponent<CharacterBurstSpawner>();
    burst->lifecycleEvent = event;
    burst->ticDelay = delay;
    burst->fixedSpawns = {engine::Templates::Load("Decorations/Tree")};
    return burst;
  }
};

TEST_F(SpawnersTest, ADelayedDeathBurstComesOnThe31stTicOrAtCleanUpAndOnlyOnce) {
  struct Case {
    int32_t deathDuration;
    int spawnTic;
  };
  // With a delay of 30, a death of 100 tics leaves room for the burst, which comes one tic after
  // the delay, on tic 31. A death of 10 tics is over first, so clean-up on tic 11 brings the burst
  // forward.
  for (const Case c : {Case{100, 31}, Case{10, 11}}) {
    Character* owner = Spawn("Actors/Dummy", 10);
    owner->deathDurationTics = c.deathDuration;
    Burst(*owner, Event::Died, 30);
    // The handle turns empty when the owner is destroyed, which ends both loops before they tick a
    // character that is gone.
    engine::Handle<Character> alive(owner);
    owner->Die(Reason::DamageTaken);
    int spawnedAt = 0;
    for (int t = 1; t <= 40 && alive; ++t) {
      alive->UpdateTic();
      if (!spawnedAt && Count(u"tree") == 1) spawnedAt = t;
    }
    EXPECT_EQ(spawnedAt, c.spawnTic) << c.deathDuration;
    // Forty tics plus these eighty make 120, beyond even the 100-tic death, so the clean-up that
    // follows a delayed burst has also had its chance to add a second tree.
    for (int t = 0; t < 80 && alive; ++t) alive->UpdateTic();
    EXPECT_EQ(Count(u"tree"), 1) << "never twice";
    // The trees are killed so that the next case counts from zero again.
    for (const auto& h : level->characters) {
      if (h && h->id == u"tree") h->Die(Reason::Custom);
    }
  }
}

TEST_F(SpawnersTest, AnExceptedDeathNeverBurstsNotEvenAtCleanUp) {
  Character* owner = Spawn("Actors/Dummy", 10);
  CharacterBurstSpawner* burst = Burst(*owner, Event::Died, 5);
  // The list names the very reason passed to Die, so the death must not start the burst at all.
  burst->exceptDeathReasons = std::vector<Reason>{Reason::DecorationCleanup};
  owner->Die(Reason::DecorationCleanup);
  EXPECT_EQ(Count(u"tree"), 0);
}

TEST_F(SpawnersTest, HalfHitPointsNeedACrossingAndWakingNeedsAWakeUp) {
  Character* full = Spawn("Actors/Dummy", 10);
  Burst(*full, Event::HitpointsHalf, 30);
  // This tic runs at the starting hitpoints, so the spawner has seen its owner above half before
  // the drop to 50, which already counts as half.
  full->UpdateTic();
  full->SetHitpoints(50);
  full->UpdateTic();
  EXPECT_EQ(Count(u"tree"), 1) << "at once, without the delay";

  Character* low = Spawn("Actors/Dummy", 12);
  low->SetHitpoints(40);
  // The spawner is added when the owner is already at 40, so neither the tics nor the fall to 10
  // crosses half. The expected count of 1 is the tree from the first owner.
  Burst(*low, Event::HitpointsHalf, 0);
  for (int t = 0; t < 5; ++t) low->UpdateTic();
  low->SetHitpoints(10);
  low->UpdateTic();
  EXPECT_EQ(Count(u"tree"), 1) << "starting at or below half it never bursts";

  // The order matters because banners are not removed between cases: 0 wake-up tics must add none,
  // then 5 must add the first. Banners also keep this count apart from the trees above.
  for (const int32_t wakeup : {0, 5}) {
    Enemy* foe = Spawn<Enemy>("Foes/Minion", 20);
    foe->wakeupTics = wakeup;
    Burst(*foe, Event::WokeUp, 0)->fixedSpawns = {engine::Templates::Load("Decorations/Banner")};
    foe->WakeUp();
    for (int t = 0; t < 10; ++t) foe->OnUpdateTic.Raise(foe);
    EXPECT_EQ(Count(u"banner"), wakeup > 0 ? 1 : 0) << wakeup;
  }
}

TEST_F(SpawnersTest, APeriodicSpawnerSpawnsOnThe31stAwakeTicAndEvery31After) {
  Enemy* nest = Spawn<Enemy>("Foes/Nest", 30);
  auto* periodic = nest->gameObject().AddComponent<CharacterPeriodicSpawner>();
  periodic->randomSpawns = {engine::Templates::Load("Foes/Minion")};
  periodic->positionOffset = IntPosition(-2, 0, 0);
  // Fifty tics are more than one period of 31. They must not be saved up either, since the first
  // spawn below still takes 31 tics from the moment the nest engages.
  for (int t = 0; t < 50; ++t) nest->OnUpdateTic.Raise(nest);
  EXPECT_EQ(Count(u"minion"), 0) << "asleep";
  nest->SetState(Enemy::State::Engaging);
  std::vector<int> tics;
  // 124 is four times 31, so the last tic of the loop is itself a spawn tic.
  for (int t = 1; t <= 124; ++t) {
    const int before = Count(u"minion");
    nest->OnUpdateTic.Raise(nest);
    if (Count(u"minion") > before) tics.push_back(t);
  }
  EXPECT_EQ(tics, (std::vector<int>{31, 62, 93, 124}));
  const Character* first = level->enemies.back().get();
  // The nest's column 30 plus the offset of -2 gives 28.
  EXPECT_EQ(first->PositionX, 28);
  EXPECT_TRUE(first->HasTag(u"spawn"));
  EXPECT_EQ(first->Money, 0);
}

TEST_F(SpawnersTest, ATriggeredSequenceSpacesItsSpawnsAndWaitsForTheNextTrigger) {
  Enemy* nest = Spawn<Enemy>("Foes/Nest", 30);
  auto* repeat = nest->gameObject().AddComponent<CharacterRepeatTriggerSpawner>();
  repeat->fixedSpawns = {engine::Templates::Load("Foes/Minion"), engine::Templates::Load("Foes/Minion")};
  repeat->randomSpawns = {engine::Templates::Load("Foes/Minion")};
  repeat->randomSpawnCount = 3;
  repeat->SpawnsDieWithCharacter = true;
  engine::World::Get().Frame(1.0f / 60);
  repeat->doSpawn = true;
  std::vector<int> tics;
  for (int t = 1; t <= 30; ++t) {
    const int before = Count(u"minion");
    nest->OnUpdateTic.Raise(nest);
    if (Count(u"minion") > before) tics.push_back(t);
  }
  // Two fixed and three random spawns make five, four tics apart. The loop runs on to tic 30, so a
  // sixth spawn would show.
  EXPECT_EQ(tics, (std::vector<int>{4, 8, 12, 16, 20}));
  // The component clears its own trigger when the sequence is done; a new one starts when the flag
  // is set again.
  EXPECT_FALSE(repeat->doSpawn);
  repeat->doSpawn = true;
  const int before = Count(u"minion");
  nest->OnUpdateTic.Raise(nest);
  EXPECT_EQ(Count(u"minion"), before + 1) << "a later sequence starts on its first tic";

  // Every minion shares the nest's death, whichever nest of that id dies.
  Enemy* twin = Spawn<Enemy>("Foes/Nest", 60);
  twin->Die(Reason::DamageTaken);
  // Six minions were alive, five from the first sequence and one from the second. The twin spawned
  // none of them, and the nest that did is still living.
  EXPECT_EQ(Count(u"minion"), 0);
  for (const auto& h : level->enemies) {
    if (h && h->id == u"minion") {
      EXPECT_EQ(h->deathReason, Reason::SharedDeath);
    }
  }
}

TEST_F(SpawnersTest, ATreasureDropBlockedAtDeathNeverComesLater) {
  // The blocked case has to come first: chests stay in the level, so the count goes from 0 to 1.
  for (const bool blocked : {true, false}) {
    Character* owner = Spawn("Actors/Dummy", 10);
    owner->deathDurationTics = 50;
    auto* drop = owner->gameObject().AddComponent<CharacterTreasureSpawner>();
    drop->treasurePickupPrefab = "Pickups/Chest";
    drop->blockedByFlag = u"no_chest";
    drop->itemsInTreasure = {Data::ItemInTreasure::FromString(u"{id:ki,countMin:5}")};
    ProgressFlags::SetFlag(u"no_chest", blocked);
    engine::Handle<Character> alive(owner);
    owner->Die(Reason::DamageTaken);
    // Lifting the block right after the death shows that the flag is read at death. If it were
    // read again during the 50 dying tics or at clean-up, the chest would still come.
    ProgressFlags::SetFlag(u"no_chest", false);
    for (int t = 0; t < 60 && alive; ++t) alive->UpdateTic();
    EXPECT_EQ(Count(u"chest"), blocked ? 0 : 1) << blocked;
  }
  // The cast gives null for any other kind of pickup, and the assertion then stops the test before
  // the pointer is used.
  const auto* chest = dynamic_cast<const TreasurePickup*>(level->pickups.back().get());
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->PositionX, 14);
  ASSERT_EQ(chest->itemsInTreasure.size(), 1u);
}

TEST_F(SpawnersTest, AnOwnedDecorationStandsOnTheFarSideFacingTheHeroAndDiesWithItsOwner) {
  hero->PositionX = 40;
  // The last argument keeps the foe out of the level, so that the component and its prefab are in
  // place before AddCharacter, the call that makes the decoration appear.
  Enemy* foe = Spawn<Enemy>("Foes/Nest", 10, 0, false);
  auto* owned = foe->gameObject().AddComponent<CharacterOwnedDecorationSpawner>();
  owned->decorationPrefab = engine::Templates::Load("Decorations/Banner");
  level->AddCharacter(foe);
  Decoration* banner = owned->spawned.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->PositionX, 29);
  // The banner at 29 is left of the hero at 40, so it looks right, and its sprite is mirrored to
  // do so.
  EXPECT_EQ(banner->lookDirection, Character::LookDirection::Right);
  EXPECT_TRUE(banner->mySprite->flipX());
  foe->Die(Reason::DamageTaken);
  EXPECT_FALSE(banner->Alive());
  EXPECT_EQ(banner->deathReason, Reason::SharedDeath);

  Enemy* bare = Spawn<Enemy>("Foes/Nest", 10, 0, false);
  bare->gameObject().AddComponent<CharacterOwnedDecorationSpawner>();
  // Cleared just before the call, so the single error counted below comes from adding the foe
  // without a prefab.
  errors.clear();
  level->AddCharacter(bare);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Decoration prefab is null. Cannot spawn owned decoration."), std::string::npos);
}

TEST_F(SpawnersTest, DeathEventsSkipTheirExceptedReasonsAndABadOneRunsNothing) {
  for (const Reason reason : {Reason::DamageTaken, Reason::DecorationCleanup}) {
    // The first pass sets gate_open; without this the flag would still be set when the excepted
    // death is checked.
    ProgressFlags::ClearProgress();
    Character* owner = Spawn("Actors/Dummy", 10);
    owner->ParseArguments(
        u"{deathEvent:{eventType:SetProgressFlag,eventParameter:gate_open,exceptReasons:[DecorationCleanup]}"
        u"}");
    owner->Die(reason);
    EXPECT_EQ(ProgressFlags::GetFlag(u"gate_open"), reason == Reason::DamageTaken);
  }
  // Turned on beforehand, so an event that ran and switched it off would be noticed.
  states.userCanLeaveQuest = true;
  // An unknown event type is refused in either event, and an unknown reason refuses the whole
  // event even though its type is known. Each case logs one error naming the character and leaves
  // no death component behind.
  for (const char16_t* args : {u"{deathEvent:{eventType:Nope}}", u"{cleanupEvent:{eventType:Nope}}",
                               u"{deathEvent:{eventType:SetProgressFlag,exceptReasons:[Sometimes]}}"}) {
    errors.clear();
    Character* owner = Spawn("Actors/Dummy", 10);
    owner->ParseArguments(args);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("dummy"), std::string::npos) << errors[0];
    EXPECT_EQ(owner->GetComponent<CharacterDeathEvent>(), nullptr);
    owner->Die(Reason::DamageTaken);
    EXPECT_TRUE(states.userCanLeaveQuest) << "nothing ran";
  }
}

TEST_F(SpawnersTest, AMissingTemplateIsLoggedAndSkipped) {
  Character* owner = Spawn("Actors/Dummy", 10);
  CharacterBurstSpawner* burst = Burst(*owner, Event::Died, 0);
  // The null goes in front of the tree, so the tree appears only if the spawner carries on after
  // logging the error. With a delay of 0 the burst comes within Die, without a tic.
  burst->fixedSpawns.insert(burst->fixedSpawns.begin(), nullptr);
  owner->Die(Reason::DamageTaken);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Prefab is null. Cannot spawn."), std::string::npos);
  EXPECT_EQ(Count(u"tree"), 1);
}

}  // namespace
}  // namespace glyphrun
