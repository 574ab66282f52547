// A neutral's walks from scene code: one step every few tics, diagonal while both row and
// column differ, and queued points whose delay counts steps from the point's start.
#include <gtest/gtest.h>

#include <deque>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Neutral.h"

namespace glyphrun::testing_support {
namespace {

using LD = Character::LookDirection;

class NeutralQueueTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Actors/Npc", "{type:Neutral,id:npc,hitpoints:10,components:[{type:CharacterAnimationManager}]}");
    StartRun(MakeQuest("{id:t,seconds:60}"));
    npc = Spawn<Neutral>("Actors/Npc", 0, 0);
  }
  Neutral* npc = nullptr;
};

TEST_F(NeutralQueueTest, ItStepsDiagonallyOncePerTicsPerMoveAndFindsItsAnimationManager) {
  EXPECT_EQ(npc->animationManager.get(), npc->GetComponent<CharacterAnimationManager>());
  int called = 0;
  npc->SetDestination(3, 2, LD::Left, [&] { ++called; });
  EXPECT_EQ(npc->lookDirection, LD::Left) << "the look is taken at the start";
  std::vector<int> stepTics;
  for (int tic = 1; tic <= 20; ++tic) {
    const auto before = std::pair{npc->PositionX, npc->PositionZ};
    npc->UpdateTic();
    if (std::pair{npc->PositionX, npc->PositionZ} != before) stepTics.push_back(tic);
  }
  EXPECT_EQ(stepTics, (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(std::pair(npc->PositionX, npc->PositionZ), std::pair(3, 2));
  EXPECT_EQ(called, 1);
}

TEST_F(NeutralQueueTest, AQueuedDelayCountsStepsFromThePointsStart) {
  // The tic on which the walk moves on to the next point, by the first point's distance:
  // a delay of 2 runs out two steps after arriving one step away, one step after arriving
  // two steps away, and before arriving when farther.
  struct Case {
    int distance;
    int switchTic;
  };
  for (const Case c : {Case{1, 3}, {2, 3}, {3, 2}, {5, 2}}) {
    npc->PositionX = 0;
    npc->PositionZ = 0;
    npc->ticsPerMove = 1;
    npc->stateElapsedTics = 0;
    npc->OnDestinationReached.Clear();
    int finals = 0;
    npc->SetDestination(std::deque<std::tuple<int32_t, int32_t, int32_t>>{{c.distance, 0, 2}, {40, 0, 0}},
                        LD::Right, [&] { ++finals; });
    EXPECT_EQ(npc->lookDirection, LD::None) << "a queue is walked looking nowhere";
    int switched = 0;
    for (int tic = 1; tic <= 6 && !switched; ++tic) {
      npc->UpdateTic();
      if (npc->destination && npc->destination->first == 40) switched = tic;
    }
    EXPECT_EQ(switched, c.switchTic) << c.distance;
    EXPECT_EQ(finals, 0);
  }
}

TEST_F(NeutralQueueTest, APlainQueueEndsWithTheFinalCallbackOnTheTicOfTheLastArrival) {
  npc->ticsPerMove = 1;
  int finalTic = 0;
  int tic = 0;
  npc->SetDestination(std::deque<std::pair<int32_t, int32_t>>{{2, 0}, {2, 1}}, LD::Left, [&] { finalTic = tic; });
  for (tic = 1; tic <= 6; ++tic) npc->UpdateTic();
  EXPECT_EQ(finalTic, 3);
  EXPECT_EQ(npc->lookDirection, LD::Left);
  // An empty queue takes the look and calls at once.
  bool called = false;
  npc->SetDestination(std::deque<std::pair<int32_t, int32_t>>{}, LD::Right, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(npc->lookDirection, LD::Right);
}

}  // namespace
}  // namespace glyphrun::testing_support
