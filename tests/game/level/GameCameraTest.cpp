// The camera's glide with its minimum step, its limits, the hero lead and the two actor
// components that bind to it and follow it.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "actors/Decoration.h"
#include "actors/Weapon.h"
#include "engine/World.h"
#include "game/level/GameCamera.h"
#include "game/level/GameCameraBinding.h"
#include "game/level/GameCameraFollow.h"

namespace glyphrun {
namespace {

using testing_support::LevelFixture;

// Most tests drive a camera of their own by UpdateTic or ComputePos, with limits and state set by
// hand; the follower's test uses the level's camera, since the binding connects to that one.
class GameCameraTest : public LevelFixture {};

TEST_F(GameCameraTest, GlideToTheNextSectionStepsByShareThenByMinimumAndLandsExactly) {
  GameCamera cam;
  cam.currentState = GameCamera::State::SpecificPos;
  // Far beyond the target of 69, so the right limit plays no part in the glide.
  cam.LimitRight = 1000;
  cam.SetupLerpToPos(69, 0, 13, 0.11f);
  cam.UpdateTic();
  // 0.11 of the 69 columns is 7.59. The whole position drops the fraction and gives 7, where
  // rounding would give 8.
  EXPECT_FLOAT_EQ(cam.fPosX, 7.59f);
  EXPECT_EQ(cam.PositionX, 7);

  float previousStep = 7.59f;
  float last = cam.fPosX;
  bool sawMinimumSteps = false;
  int tics = 1;
  // The bound turns a glide that never lands into a failed check instead of an endless loop.
  while (cam.fPosX != 69.0f && tics < 1000) {
    cam.UpdateTic();
    ++tics;
    const float step = cam.fPosX - last;
    last = cam.fPosX;
    ASSERT_GT(step, 0.0f);
    ASSERT_LE(cam.fPosX, 69.0f) << "never overshoots";
    // Each share leaves 0.89 of the distance, so each step is 0.89 of the one before: 7.59, then
    // 6.7551. Below about 2.73 columns (0.3 / 0.11) the share is less than 0.3 and the minimum
    // takes over. The landing step may be shorter, so it is left out of both checks.
    if (step > 0.3f + 1e-4f) {
      EXPECT_NEAR(step, previousStep * 0.89f, 1e-3f) << "a share of the distance left";
    } else if (cam.fPosX != 69.0f) {
      sawMinimumSteps = true;
      EXPECT_NEAR(step, 0.3f, 1e-4f);
    }
    previousStep = step;
  }
  EXPECT_TRUE(sawMinimumSteps);
  EXPECT_EQ(cam.fPosX, 69.0f);
  EXPECT_EQ(cam.PositionX, 69);
}

TEST_F(GameCameraTest, MinimumStepNeverPassesTheTarget) {
  GameCamera cam;
  cam.lerpSpeed = 0.11f;
  // The target is 0.2 away, less than the minimum step of 0.3, so the result is the target itself;
  // the next line does the same going down. With 1.0 to go the share is just 0.11, and the minimum
  // moves it to 10.3.
  EXPECT_FLOAT_EQ(cam.CustomLerp(10.0f, 10.2f, 0.3f), 10.2f);
  EXPECT_FLOAT_EQ(cam.CustomLerp(10.2f, 10.0f, 0.3f), 10.0f);
  EXPECT_FLOAT_EQ(cam.CustomLerp(10.0f, 11.0f, 0.3f), 10.3f);
  EXPECT_FLOAT_EQ(cam.CustomLerp(10.0f, 10.0f, 0.3f), 10.0f);
  cam.lerpSpeed = 7;  // used clamped: arrives in one tic
  EXPECT_FLOAT_EQ(cam.CustomLerp(0.0f, 50.0f, 0.3f), 50.0f);
}

TEST_F(GameCameraTest, HeroRelativeRunCentresAheadOfTheHero) {
  hero->PositionX = 100;
  // With empty hands the hero's reach is its punch's.
  auto* punch = engine::World::Get().CreateGameObject("Punch")->AddComponent<Weapon>();
  hero->punchWeapon = engine::Handle<Weapon>(punch);
  punch->baseRange = 10;  // 2 * 10 / 3 + 4 = 10 columns of lead
  GameCamera cam;
  cam.PrepareForQuest(MakeQuest("{id:field,seconds:10}"));
  EXPECT_EQ(cam.CurrentState(), GameCamera::State::RelativeToHero);
  // 20 / 3 is 6 in whole numbers, and 4 more make 10, which puts the camera at 100 + 10.
  EXPECT_EQ(cam.heroLeadX, 10);
  EXPECT_EQ(cam.PositionX, 110);
  EXPECT_EQ(cam.PositionZ, 13);

  // By the same sum this range would lead by 26 + 4 = 30, so a lead of 2 cannot come from the
  // weapon.
  punch->baseRange = 40;
  cam.PrepareForQuest(MakeQuest("{id:field,safe:true}"));
  EXPECT_EQ(cam.heroLeadX, 2) << "a safe quest leads by 2 whatever the weapons";
}

TEST_F(GameCameraTest, RightLimitFollowsTheSectionLimitWhenAScriptChangesIt) {
  auto quest = MakeQuest("{id:q,cameraLimitX:500,cameraLimitSection:5,sections:[{rndCount:0},{rndCount:0}]}");
  GameCamera cam;
  cam.PrepareForQuest(quest);
  // Five sections of 69 columns make 345, which is below cameraLimitX. With the section limit at 8
  // they would make 552, so the 500 applies instead.
  EXPECT_EQ(cam.LimitRight, 345);
  // Changed on the quest itself after PrepareForQuest, so the camera has to read the limit again
  // on its tic.
  quest->cameraLimitSection = 8;
  cam.SetupLerpToPos(800, 0, 13, 1);
  cam.UpdateTic();
  EXPECT_EQ(cam.LimitRight, 500);
  EXPECT_EQ(cam.PositionX, 500);
  EXPECT_EQ(cam.fPosX, 500.0f) << "the smooth position is clamped too";
}

TEST_F(GameCameraTest, LeftLimitWinsOverTheRightOneAndTheShakeComesOnTop) {
  GameCamera cam;
  cam.currentState = GameCamera::State::SpecificPos;
  cam.LimitLeft = 0;
  // The limits contradict each other on purpose: 30 is cut to -10 by the right one and then raised
  // to 0 by the left, so the left must be applied last. The shake is added after both, which is
  // why 1 is allowed to stand.
  cam.LimitRight = -10;
  cam.fPosX = 30;
  cam.ComputePos();
  EXPECT_EQ(cam.PositionX, 0);
  cam.shakeOffsetX = 1;
  cam.ComputePos();
  EXPECT_EQ(cam.PositionX, 1);
}

TEST_F(GameCameraTest, HugeSmoothPositionsSaturateInsteadOfOverflowing) {
  GameCamera cam;
  cam.currentState = GameCamera::State::SpecificPos;
  cam.LimitRight = INT32_MAX;
  // Converting a float outside the integer's range is undefined in C++, so the value has to be
  // limited before the conversion. The right limit is set to the largest integer so that it does
  // not cut the position first.
  cam.fPosX = 1e20f;
  cam.fPosZ = -1e20f;
  cam.ComputePos();
  EXPECT_EQ(cam.PositionX, INT32_MAX);
  EXPECT_EQ(cam.PositionZ, INT32_MIN);
}

TEST_F(GameCameraTest, FollowerBindsOnItsFirstTicInARunAndCopiesOnlyItsSwitchedCoordinates) {
  StartRun(MakeQuest("{id:field,seconds:10}"));
  engine::GameObject* obj = engine::World::Get().CreateGameObject("Marker");
  auto* marker = obj->AddComponent<Decoration>();
  obj->AddComponent<GameCameraBinding>();
  auto* follow = obj->AddComponent<GameCameraFollow>();
  follow->followY = false;
  marker->PositionY = 4;
  // Joining the level is enough for the binding to find the camera, but the follower waits for its
  // own first tic.
  level->AddCharacter(marker);
  EXPECT_EQ(obj->GetComponent<GameCameraBinding>()->gameCamera, &level->gameCamera());
  EXPECT_FALSE(follow->bound);

  marker->UpdateTic();
  EXPECT_TRUE(follow->bound);
  hero->PositionX = 40;
  // The hero moves first and the camera follows in the late step, so the marker must have been
  // given the new position within this same call. Its row stays at 4 because followY is off.
  level->LateUpdateTic();
  const GameCamera& cam = level->gameCamera();
  EXPECT_EQ(marker->PositionX, cam.PositionX);
  EXPECT_EQ(marker->PositionZ, cam.PositionZ);
  EXPECT_EQ(marker->PositionY, 4);

  // Once destroyed, the camera's moves reach it no more.
  engine::World::Get().DestroyImmediate(obj);
  // Nothing is left to compare; the call passes by completing without reaching for the destroyed
  // follower.
  level->LateUpdateTic();
}

}  // namespace
}  // namespace glyphrun
