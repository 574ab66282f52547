// Parallax scenery: amounts to scrolls, synced sprites, drifting water, the window's view
// and a character's sprite shifted against the run's camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Character.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/GameCameraBinding.h"
#include "game/level/Level.h"
#include "render/RenderComponents.h"
#include "render/effects/ParallaxCharacter.h"
#include "render/effects/ParallaxLayer.h"
#include "render/effects/ParallaxSyncedLayers.h"
#include "render/effects/ParallaxWater.h"
#include "render/effects/ParallaxWindow.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {
namespace {

class ParallaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    AsciiAnimation::allAnimationsEnabled = true;
  }
  // A tiling sprite at this scroll with the layer type T beside it.
  template <class T>
  T* MakeLayer(int scrollX, const char* name = "Hills") {
    engine::GameObject* go = engine::World::Get().CreateGameObject(name);
    go->AddComponent<TilingAsciiSprite>()->scrollX = scrollX;
    return go->AddComponent<T>();
  }
};

TEST_F(ParallaxTest, TheAmountScrollsByItsFlooredScaledShare) {
  auto* layer = MakeLayer<ParallaxLayer>(3);
  layer->parallaxScaleX = 0.5f;
  for (auto [amount, scroll] : std::vector<std::pair<int, int>>{{7, 6}, {-7, -1}, {0, 3}, {1, 3}}) {
    layer->SetParallaxX(amount);
    EXPECT_EQ(layer->sprite()->scrollX, scroll) << amount;
    EXPECT_EQ(layer->prevParallaxX, amount);
  }
  layer->sprite()->scrollY = 0;
  layer->parallaxScaleY = 0.25f;
  layer->SetParallaxY(-9);
  EXPECT_EQ(layer->sprite()->scrollY, -3);  // the initial scroll y was 0
}

TEST_F(ParallaxTest, SyncedSpritesAreEachOffsetFromTheOneBefore) {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterRenderComponents();
  std::string error;
  const auto t = engine::Templates::Parse(
      u"{type:TilingAsciiSprite,components:[{type:ParallaxSyncedLayers,additionalLayers:["
      u"{sprite:Near,ratio:0.5},{sprite:Far,ratio:0.5},{sprite:Nowhere}]}],"
      u"children:[{type:TilingAsciiSprite,name:Near},{type:TilingAsciiSprite,name:Far}]}",
      "Test/Synced", error);
  ASSERT_TRUE(t.has_value()) << error;
  engine::GameObject* go = engine::Templates::Instantiate(*t);
  ASSERT_NE(go, nullptr);
  auto* layer = go->GetComponent<ParallaxSyncedLayers>();
  ASSERT_EQ(layer->additionalLayers.size(), 3u);
  EXPECT_FALSE(layer->additionalLayers[2].sprite);  // logged, and skipped
  layer->SetParallaxX(10);
  EXPECT_EQ(layer->sprite()->scrollX, 10);
  EXPECT_EQ(go->Find("Near")->GetComponent<TilingAsciiSprite>()->scrollX, 5);
  EXPECT_EQ(go->Find("Far")->GetComponent<TilingAsciiSprite>()->scrollX, 0);
}

TEST_F(ParallaxTest, WaterDriftIsRoundedHalvesToEvenOntoTheCameraColumn) {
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

TEST_F(ParallaxTest, AWindowScrollsWithTheColumnItIsDrawnAt) {
  engine::Screen::SetSize(240, 240);
  auto* r = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  auto* window = engine::World::Get().CreateGameObject("Window")->AddComponent<ParallaxWindow>();
  window->parallaxScaleX = 0.5f;
  window->parallaxOffsetX = 2;
  for (auto [column, scroll] : std::vector<std::pair<int, int>>{{6, 5}, {5, 4}, {7, 6}, {-3, 0}}) {
    window->Draw(*r, column, 0);
    EXPECT_EQ(window->scrollX, scroll) << column;
  }
}

TEST_F(ParallaxTest, ACharacterSpriteIsShiftedAgainstTheCameraAndTheOffsetMovesWithIt) {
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
  EXPECT_EQ(first->pivotX, 1 - 4);  // floor(-3.5)

  character->mySprite = engine::Handle<AsciiSprite>(second);
  engine::World::Get().Frame(1.0f / 30);
  EXPECT_EQ(first->pivotX, 1);
  EXPECT_EQ(second->pivotX, 2 - 4);

  GameStates::SetSingleton(nullptr);
  character->PositionX = 0;
  engine::World::Get().Frame(1.0f / 30);
  EXPECT_EQ(second->pivotX, -2);  // no state machine: nothing happens
}

}  // namespace
}  // namespace glyphrun
