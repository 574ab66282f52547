// Drifting water: its own drift, rounded halves to even, on top of the run's camera column.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/level/GameCamera.h"
#include "game/level/GameCameraBinding.h"
#include "game/level/ParallaxWater.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {
namespace {

class ParallaxWaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    AsciiAnimation::allAnimationsEnabled = true;
  }
  // A tiling sprite at this scroll with the water layer beside it.
  template <class T>
  T* MakeLayer(int scrollX, const char* name) {
    engine::GameObject* go = engine::World::Get().CreateGameObject(name);
    go->AddComponent<TilingAsciiSprite>()->scrollX = scrollX;
    return go->AddComponent<T>();
  }
};

TEST_F(ParallaxWaterTest, WaterDriftIsRoundedHalvesToEvenOntoTheCameraColumn) {
  auto* water = MakeLayer<ParallaxWater>(0, "Water");
  auto* binding = water->gameObject().AddComponent<GameCameraBinding>();
  water->cameraBinding = engine::Handle<GameCameraBinding>(binding);
  GameCamera camera;
  camera.PositionX = 10;
  binding->gameCamera = &camera;
  struct Step {
    int frames;
    int scroll;
  };
  // Frames of 0.5 s: 2.5 s adds 2, 3.5 s adds 4.
  int frames = 0;
  for (const Step& s : std::vector<Step>{{5, 12}, {7, 14}}) {
    for (; frames < s.frames; ++frames) engine::World::Get().Frame(0.5f);
    EXPECT_EQ(water->sprite()->scrollX, s.scroll) << s.frames;
  }
  // The drift is added to an amount set from outside as well.
  water->SetParallaxX(0);
  EXPECT_EQ(water->sprite()->scrollX, 4);
  // Held while sprite animations are off.
  AsciiAnimation::allAnimationsEnabled = false;
  engine::World::Get().Frame(0.5f);
  EXPECT_FLOAT_EQ(water->fScrollX, 3.5f);
  AsciiAnimation::allAnimationsEnabled = true;
  binding->gameCamera = nullptr;
  engine::World::Get().Frame(0.5f);
  EXPECT_EQ(water->sprite()->scrollX, 4);  // no camera: column 0, drift 4
}

}  // namespace
}  // namespace glyphrun
