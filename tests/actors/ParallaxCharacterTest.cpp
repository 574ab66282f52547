// A character's sprite shifted against the run's camera by its pivot, once per change.
#include <gtest/gtest.h>

#include "actors/Character.h"
#include "actors/ParallaxCharacter.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

// Runs whole world frames over one character, its camera and two sprites, and reads the sprites'
// pivots after each. ParallaxCharacter takes the camera from the level that the GameStates
// singleton points to, so both must be in place before the first frame. The checks build on one
// another, each starting from the pivots the last one left.
class ParallaxCharacterTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Clock::UseFake(); }
};

TEST_F(ParallaxCharacterTest, ACharacterSpriteIsShiftedAgainstTheCameraAndTheOffsetMovesWithIt) {
  GameStates states;
  GameStates::SetSingleton(&states);
  Level* level = engine::World::Get().CreateGameObject("Level")->AddComponent<Level>();
  states.level = engine::Handle<Level>(level);
  engine::GameObject* actor = engine::World::Get().CreateGameObject("Statue");
  auto* character = actor->AddComponent<Character>();
  auto* first = engine::World::Get().CreateGameObject("Pose1")->AddComponent<AsciiSprite>();
  auto* second = engine::World::Get().CreateGameObject("Pose2")->AddComponent<AsciiSprite>();
  first->pivotX = 1;
  second->pivotX = 2;
  character->mySprite = engine::Handle<AsciiSprite>(first);
  auto* parallax = actor->AddComponent<ParallaxCharacter>();
  parallax->parallaxScaleX = 0.5f;
  character->PositionX = 30;
  level->gameCamera().PositionX = 10;
  engine::World::Get().Frame(1.0f / 30);
  EXPECT_EQ(first->pivotX, 1 + 1);  // floor(0.5 x (10 - 30 + 23))
  engine::World::Get().Frame(1.0f / 30);
  EXPECT_EQ(first->pivotX, 2);  // nothing changed: applied once
  level->gameCamera().PositionX = 0;
  engine::World::Get().Frame(1.0f / 30);
  // The new offset replaces the old one: it is counted from the pivot's own 1, not from the
  // shifted 2. Rounding goes down, so -3.5 gives -4 where truncation would give -3.
  EXPECT_EQ(first->pivotX, 1 - 4);  // floor(-3.5)

  character->mySprite = engine::Handle<AsciiSprite>(second);
  engine::World::Get().Frame(1.0f / 30);
  // On a change of sprite the old one gets its own pivot back, and the new one takes the current
  // offset of -4.
  EXPECT_EQ(first->pivotX, 1);
  EXPECT_EQ(second->pivotX, 2 - 4);

  GameStates::SetSingleton(nullptr);
  character->PositionX = 0;
  engine::World::Get().Frame(1.0f / 30);
  EXPECT_EQ(second->pivotX, -2);  // no state machine: nothing happens
}

}  // namespace
}  // namespace glyphrun
