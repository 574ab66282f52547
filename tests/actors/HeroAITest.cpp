// The hero's controllers: the step accumulators and their spare step, the choice of target
// among foes, pickups and way points, walking up to a target and stepping back from a pickup,
// the clear flag, the facing rule, pauses, and the directed walk with its queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Enemy.h"
#include "actors/HarvestTool.h"
#include "actors/HarvestableResource.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/HeroInput.h"
#include "actors/WayPoint.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "items/Inventory.h"
#include "items/Pickup.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using HS = Hero::State;

class HeroAITest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Bullets/Poke", "{type:Bullet,id:poke,velocity:0}");
    // Long reach, and never ready: it spends wood that the hero has none of.
    WriteAsset("Weapons/Unready",
               "{type:Weapon,id:unready,baseRange:9,spendsResource:Wood,bulletPrefab:Bullets/Poke}");
    // The directed controller starts disabled, so the automatic one is in charge until a test
    // gives the hero a destination.
    cinematic = hero->gameObject().AddComponent<HeroCinematicController>();
    cinematic->SetEnabled(false);
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->PositionX = 10;
    hero->PositionZ = 5;
  }

  // Places foes relative to where the hero is at the time of the call, so the distances in the
  // tests hold for any starting cell.
  Enemy* Foe(int32_t dx, int32_t dz = 0) {
    return Spawn<Enemy>("Actors/Foe", hero->PositionX + dx, hero->PositionZ + dz);
  }
  // The automatic controller's tic, and the hero's own after it, as the loop runs them.
  void Tics(int n) {
    for (int i = 0; i < n; ++i) {
      heroAI->UpdateTic();
      hero->UpdateTic();
    }
  }

  HeroCinematicController* cinematic = nullptr;
};

TEST_F(HeroAITest, TheDefaultSpeedsStepColumnsOnTics1369AndRowsOn1246) {
  // Far enough that the hero does not arrive: 12 tics bring 5 column steps of 60 and 7 row steps
  // of 8.
  Foe(60, 8);
  heroAI->ResetMovementValues();
  std::vector<int> columnTics;
  std::vector<int> rowTics;
  for (int tic = 1; tic <= 12; ++tic) {
    const int32_t x = hero->PositionX;
    const int32_t z = hero->PositionZ;
    // The two axes have accumulators of their own and are recorded apart, so one tic can step
    // both, as tics 1, 6 and 12 do.
    heroAI->UpdateTic();
    if (hero->PositionX != x) columnTics.push_back(tic);
    if (hero->PositionZ != z) rowTics.push_back(tic);
  }
  EXPECT_EQ(columnTics, (std::vector<int>{1, 3, 6, 9, 12}));
  EXPECT_EQ(rowTics, (std::vector<int>{1, 2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(hero->CurrentState(), HS::Walking);
}

TEST_F(HeroAITest, AHeroHeldUpByAnAttackTakesItsNextStepOnTheFirstFreeTic) {
  Foe(60);
  heroAI->ResetMovementValues();
  hero->SetState(HS::Attacking);
  // A free hero would step on tics 1, 3 and 6 of these seven. The waiting steps do not pile up:
  // the first free tic moves it by one column, from 10 to 11.
  for (int tic = 0; tic < 7; ++tic) heroAI->UpdateTic();
  EXPECT_EQ(hero->PositionX, 10);
  hero->SetState(HS::Idle);
  heroAI->UpdateTic();
  EXPECT_EQ(hero->PositionX, 11) << "the step kept ready comes at once";
}

TEST_F(HeroAITest, TheNearestFoeStrictlyAheadIsTheTargetAndTiesKeepTheEarlier) {
  heroAI->baseMovesPerSecondX = 0;  // stands still: the targets alone are looked at
  // Both settings are needed to keep the hero in place: a speed of 0 adds nothing more, but a step
  // already saved up would still be taken.
  heroAI->moveStepAccumulatorX = 0;
  // The foes at -2 and 0 are closer than the one at 3 but not strictly ahead, so neither may be
  // chosen. Of the two at 3, the one spawned earlier wins.
  Enemy* behind = Foe(-2);
  Enemy* same = Foe(0);
  Enemy* first = Foe(3);
  Enemy* second = Foe(3);
  Enemy* far = Foe(9);
  (void)behind;
  (void)same;
  (void)second;
  (void)far;
  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetEnemy.get(), first);
  EXPECT_EQ(heroAI->nearestDistance, 3);
  first->Die(Character::DeathReason::Custom);
  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetEnemy.get(), second) << "a dead foe is dropped on the next tic";
  EXPECT_EQ(heroAI->DiagnosticString(), u"foe: foe(0) .distance: 3");
}

TEST_F(HeroAITest, AFoeInReachThatIsAwakeHidesNearerPickupsAndASleepingOneDoesNot) {
  for (const Enemy::State state : {Enemy::State::Sleeping, Enemy::State::Engaging}) {
    // Each state gets a run of its own, so that no foe or coin of the previous one is left to be
    // chosen.
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->PositionX = 10;
    // One column is just within the reach of the bare fists, which is what lets an awake foe hide
    // the coin.
    Enemy* foe = Foe(1);
    foe->sleepIfNoWeapon = false;
    if (state != Enemy::State::Sleeping) foe->SetState(state);
    auto* coin = Spawn<Pickup>("Pickups/Coin", 5, hero->PositionZ);  // behind: always nearer
    heroAI->UpdateTic();
    if (state == Enemy::State::Sleeping) {
      EXPECT_EQ(heroAI->targetPickup.get(), coin);
      EXPECT_EQ(heroAI->targetEnemy.get(), nullptr);
    } else {
      EXPECT_EQ(heroAI->targetPickup.get(), nullptr);
      EXPECT_EQ(heroAI->targetEnemy.get(), foe);
    }
  }
}

TEST_F(HeroAITest, AHarvestAtTheFoesDistanceReplacesItOnlyWithItsToolInHand) {
  heroAI->baseMovesPerSecondX = 0;  // stands still: the targets alone are looked at
  heroAI->moveStepAccumulatorX = 0;
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  engine::GameObject* axeObject = engine::Templates::Instantiate("Weapons/Unready");
  auto* tool = axeObject->AddComponent<HarvestTool>();
  tool->resourceType = Data::Resource::Wood;
  // The tool is known to the inventory but not yet held. That is enough for the harvest to be
  // noticed, not for it to become the target.
  inventory->harvestItems.push_back(engine::Handle<HarvestTool>(tool));
  Enemy* foe = Foe(3);
  // The last argument keeps the tree out of the level for now. It is added by hand once it has its
  // id and its harvest component, so the level gets it complete.
  Character* tree = Spawn("Actors/Dummy", hero->PositionX + 3, hero->PositionZ, false);
  tree->id = u"tree";
  tree->gameObject().AddComponent<HarvestableResource>()->resourceType = Data::Resource::Wood;
  level->AddCharacter(tree);

  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetEnemy.get(), foe);
  EXPECT_EQ(heroAI->targetHarvest.get(), nullptr);
  // The tree is recorded as the nearest harvest although the foe remains the target.
  ASSERT_NE(heroAI->nearestHarvest.get(), nullptr);
  EXPECT_EQ(heroAI->nearestHarvest->character.get(), tree);

  // The weapon and the tool sit on the same object, so holding the weapon puts the tool in hand.
  // At the equal distance of 3 the harvest now replaces the foe.
  hero->SetRightHand(axeObject->GetComponent<Weapon>());
  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetEnemy.get(), nullptr);
  ASSERT_NE(heroAI->targetHarvest.get(), nullptr);
  EXPECT_EQ(heroAI->targetHarvest->character.get(), tree);
  EXPECT_EQ(heroAI->harvestTool.get(), tool);
  const std::u16string diagnostic = heroAI->DiagnosticString();
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix.
  EXPECT_EQ(diagnostic.rfind(u"target: ", 0), 0u);
  EXPECT_NE(diagnostic.find(u" .distance: 3, harvest: tree .distance: 3"), std::u16string::npos);
}

TEST_F(HeroAITest, AWayPointNearerThanAllIsTheOnlyTargetAndOneWithinItsRangeStandsBeside) {
  heroAI->baseMovesPerSecondX = 0;  // stands still: the targets alone are looked at
  heroAI->moveStepAccumulatorX = 0;
  Enemy* foe = Foe(6);
  // At 4 columns the way point is nearer than the foe at 6 and takes its place altogether.
  auto* point = Spawn<WayPoint>("WayPoints/Flag", hero->PositionX + 4, hero->PositionZ);
  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetWaypoint.get(), point);
  EXPECT_EQ(heroAI->targetEnemy.get(), nullptr);
  EXPECT_EQ(heroAI->nearestDistance, 4);

  point->PositionX = hero->PositionX + 8;
  // Now the foe is nearer, 6 against 8, and sets the nearest distance. The way point stays as a
  // second target because its distance of 8 is within its range of 8; with a range of 7 it is
  // dropped.
  point->disabledAbilitiesRange = 8;
  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetEnemy.get(), foe);
  EXPECT_EQ(heroAI->targetWaypoint.get(), point);
  EXPECT_EQ(heroAI->nearestDistance, 6);
  point->disabledAbilitiesRange = 7;
  heroAI->UpdateTic();
  EXPECT_EQ(heroAI->targetWaypoint.get(), nullptr);
}

TEST_F(HeroAITest, APickupOneColumnAheadMakesTheHeroStepBackThenPickItUp) {
  auto* coin = Spawn<Pickup>("Pickups/Coin", hero->PositionX + 1, hero->PositionZ);
  heroAI->ResetMovementValues();
  std::vector<int32_t> columns;
  // The loop ends as soon as the hero is picking up. The single recorded column shows that the
  // step back from 10 to 9 and the start of the pickup fall in the same tic.
  for (int tic = 0; tic < 6 && hero->CurrentState() != HS::PickingUp; ++tic) {
    heroAI->UpdateTic();
    columns.push_back(hero->PositionX);
  }
  EXPECT_EQ(columns, (std::vector<int32_t>{9})) << "one step back, then the pickup lies 2 ahead";
  EXPECT_EQ(hero->CurrentState(), HS::PickingUp);
  EXPECT_EQ(hero->pickupTarget.get(), coin);
}

TEST_F(HeroAITest, AFoeInReachStopsTheHeroUnlessItIsAboutToDieAtFiveOrMore) {
  struct Case {
    bool dying;
    int32_t nextFoeDistance;  // 0: none
    int32_t stopsAt;          // the foe's distance once the hero stands
  };
  const Case cases[] = {
      {false, 0, 8},  // within the weapon's reach (10 in the right hand) at once
      {true, 0, 4},   // walks on until the dying foe is nearer than 5
      {true, 30, 4},  // the next foe out of reach changes nothing
      {true, 9, 8},   // the next foe in reach stops the hero at once
  };
  for (const Case& c : cases) {
    // Each case starts a new run, so the foes of the one before do not count, and the hero is put
    // back at column 10.
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->PositionX = 10;
    engine::GameObject* o = engine::Templates::Instantiate("Weapons/Unready");
    hero->SetRightHand(o->GetComponent<Weapon>());
    Enemy* foe = Foe(8);
    // A distance of 0 stands for no second foe, so none is spawned on the hero's own cell.
    if (c.nextFoeDistance) Foe(c.nextFoeDistance);
    foe->willProbablyDie = c.dying;
    // Thirty tics are plenty for the 4 steps from 8 to 4, and for the 5 steps from 6 to 1 at the
    // end, so the distance read is where the hero has settled.
    for (int tic = 0; tic < 30; ++tic) heroAI->UpdateTic();
    EXPECT_EQ(foe->PositionX - hero->PositionX, c.stopsAt) << c.dying << " " << c.nextFoeDistance;
    // The hand is emptied so that the last part runs with the fists alone.
    hero->SetRightHand(nullptr);
  }

  // Without a weapon the fists' reach of 1 is where the hero stops.
  StartRun(MakeQuest("{id:t,seconds:60}"));
  hero->PositionX = 10;
  Enemy* foe = Foe(6);
  for (int tic = 0; tic < 30; ++tic) heroAI->UpdateTic();
  EXPECT_EQ(foe->PositionX - hero->PositionX, 1);
}

TEST_F(HeroAITest, ATimedQuestWithoutSectionsKeepsTheHeroWalkingWithNoFoes) {
  struct Case {
    const char* quest;
    bool walks;
  };
  // Neither quest has foes spawned by the test. The one with only a time walks on by itself, while
  // the one with a section leaves the hero standing.
  for (const Case c : {Case{"{id:t,seconds:60}", true}, Case{"{id:t,sections:[{}]}", false}}) {
    StartRun(MakeQuest(c.quest));
    hero->PositionX = 10;
    heroAI->ResetMovementValues();
    for (int i = 0; i < 10; ++i) heroAI->UpdateTic();
    EXPECT_EQ(hero->PositionX > 10, c.walks) << c.quest;
  }
}

TEST_F(HeroAITest, AfterEachHeroTicAFoeTargetToTheRightTurnsTheHero) {
  Foe(4);
  hero->lookDirection = Character::LookDirection::Left;
  heroAI->UpdateTic();
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Left);
  // The controller's tic only chooses the target; the hero's own tic turns it. The order matters,
  // as the hero can face only a target that has been chosen already.
  hero->UpdateTic();
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Right);
}

TEST_F(HeroAITest, PausesSwallowWholeTicsAndFrozenHeroesStandStill) {
  Foe(30);
  heroAI->ResetMovementValues();
  // Restoring control also sets a pause of one tic, which holds back the step that the reset
  // values would give at once.
  hero->RestoreAI();
  heroAI->UpdateTic();
  EXPECT_EQ(hero->PositionX, 10) << "restoring swallows one tic";
  heroAI->UpdateTic();
  EXPECT_EQ(hero->PositionX, 11);

  hero->PauseAI(0.05f);
  hero->PauseAI(0.01f);  // the longer pause stays
  heroAI->UpdateTic();
  heroAI->UpdateTic();
  // The column is read after the pause tics, so what follows does not depend on whether the hero
  // moved during them.
  const int32_t x = hero->PositionX;
  hero->frozenTics = 5;
  for (int i = 0; i < 5; ++i) heroAI->UpdateTic();
  EXPECT_EQ(hero->PositionX, x);
  hero->frozenTics = 0;
  // Steps are at most three tics apart at the default speed, so three free tics must bring one.
  for (int i = 0; i < 3; ++i) heroAI->UpdateTic();
  EXPECT_GT(hero->PositionX, x);
}

TEST_F(HeroAITest, ADirectedWalkCallsBackOnArrivalThenTurnsTheHero) {
  std::vector<std::string> seen;
  hero->lookDirection = Character::LookDirection::Left;
  // The callback notes which way the hero looks while it runs. "not yet" means that it is called
  // before the final turn, so code in a callback must not rely on the new direction.
  hero->SetMoveDestination(13, 5, Character::LookDirection::Right, [&] {
    seen.push_back(hero->lookDirection == Character::LookDirection::Right ? "right" : "not yet");
  });
  // Setting a destination swaps the controllers: the automatic one is disabled and the directed
  // one enabled.
  EXPECT_FALSE(heroAI->enabled());
  EXPECT_TRUE(cinematic->enabled());
  int arrivedAt = -1;
  for (int tic = 1; tic <= 10 && arrivedAt < 0; ++tic) {
    cinematic->UpdateTic();
    if (!seen.empty()) arrivedAt = tic;
  }
  EXPECT_EQ(arrivedAt, 6) << "three columns at two tics each";
  EXPECT_EQ(seen, (std::vector<std::string>{"not yet"}));
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Right);
  EXPECT_EQ(hero->CurrentState(), HS::Idle);
  // One more tic after the arrival must not raise the callback again. The directed controller
  // stays enabled until RestoreAI swaps the two back.
  cinematic->UpdateTic();
  EXPECT_EQ(seen.size(), 1u) << "raised once";
  EXPECT_TRUE(cinematic->enabled()) << "control is given back by the caller";
  hero->RestoreAI();
  EXPECT_TRUE(heroAI->enabled());
  EXPECT_FALSE(cinematic->enabled());
}

TEST_F(HeroAITest, AQueueWithDelaysWaitsAtEachPointAndEndsWithTheFinalCallback) {
  std::vector<int> events;
  int tic = 0;
  // Each entry is a column, a row and the tics to wait there before the next entry.
  Hero::DestinationQueue queue{{11, 5, 10}, {11, 6, 0}};
  hero->SetMoveDestination(std::move(queue), Character::LookDirection::Left, [&] { events.push_back(tic); });
  // The counter is declared outside the loop and captured by reference, so the callback records
  // the tic on which it was called.
  for (tic = 1; tic <= 30 && events.empty(); ++tic) cinematic->UpdateTic();
  // Arrives on tic 2, waits 10 tics, then walks one row (4 tics) and arrives on tic 16.
  EXPECT_EQ(events, (std::vector<int>{16}));
  EXPECT_EQ(hero->PositionZ, 6);
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Left);

  events.clear();
  // No tic is run here: with nothing to walk to, the turn and the callback happen inside the call
  // itself.
  cinematic->SetDestination(Hero::DestinationQueue{}, Character::LookDirection::None,
                            [&] { events.push_back(-1); });
  EXPECT_EQ(events, (std::vector<int>{-1})) << "an empty queue only turns and calls back";
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::None);
}

TEST_F(HeroAITest, KeysStepTheHeroOneCellPerPressAndLeftWinsOverRight) {
  auto* keys = hero->gameObject().AddComponent<HeroInput>();
  using engine::Input;
  using engine::KeyCode;
  // Opens a new frame before the keys go down, so that all three count as pressed in it. A and D
  // together move the hero left to 9, and S adds a row, 5 to 6.
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::A, true);
  Input::KeyEvent(KeyCode::D, true);
  Input::KeyEvent(KeyCode::S, true);
  keys->UpdateInput(1.0f / 60);
  EXPECT_EQ(hero->PositionX, 9);
  EXPECT_EQ(hero->PositionZ, 6);
  Input::BeginFrame();  // held, not pressed again
  keys->UpdateInput(1.0f / 60);
  EXPECT_EQ(hero->PositionX, 9);
  EXPECT_EQ(hero->PositionZ, 6);
  Input::KeyEvent(KeyCode::A, false);
  Input::KeyEvent(KeyCode::D, false);
  Input::BeginFrame();
  // S is still held from the first frame, yet W moves the hero back from row 6 to 5: only keys
  // pressed in the current frame count. D was released before and so counts as a new press.
  Input::KeyEvent(KeyCode::D, true);
  Input::KeyEvent(KeyCode::W, true);
  keys->UpdateInput(1.0f / 60);
  EXPECT_EQ(hero->PositionX, 10);
  EXPECT_EQ(hero->PositionZ, 5);
}

}  // namespace
}  // namespace glyphrun
