// Parallax scenery: amounts to scrolls, synced sprites and the window's view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "render/effects/ParallaxLayer.h"
#include "render/effects/ParallaxSyncedLayers.h"
#include "render/effects/ParallaxWindow.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {
namespace {

// Sets a parallax amount, or draws at a column, and compares the scroll that results. The sprite
// is added and scrolled before its layer, which takes that scroll as its starting point; amounts
// are then absolute and count from there, not from the last call. Layers round their share down,
// while a window rounds to the nearest column, halves to the even one.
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
  // Scroll is 3 + floor(amount x 0.5): 7 gives 3 + 3 = 6 and -7 gives 3 - 4 = -1, where cutting
  // toward zero would give 0. The results do not build on each other, because each starts again
  // from 3.
  for (auto [amount, scroll] : std::vector<std::pair<int, int>>{{7, 6}, {-7, -1}, {0, 3}, {1, 3}}) {
    layer->SetParallaxX(amount);
    EXPECT_EQ(layer->sprite()->scrollX, scroll) << amount;
    EXPECT_EQ(layer->prevParallaxX, amount);
  }
  layer->sprite()->scrollY = 0;
  layer->parallaxScaleY = 0.25f;
  // -9 x 0.25 = -2.25, which rounds down to -3.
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
  // Each sprite falls behind the one before it by ratio x amount: 10 - 0.5 x 10 = 5 for Near, then
  // 5 - 5 = 0 for Far.
  EXPECT_EQ(go->Find("Near")->GetComponent<TilingAsciiSprite>()->scrollX, 5);
  EXPECT_EQ(go->Find("Far")->GetComponent<TilingAsciiSprite>()->scrollX, 0);
}

TEST_F(ParallaxTest, AWindowScrollsWithTheColumnItIsDrawnAt) {
  engine::Screen::SetSize(240, 240);
  auto* r = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  auto* window = engine::World::Get().CreateGameObject("Window")->AddComponent<ParallaxWindow>();
  window->parallaxScaleX = 0.5f;
  window->parallaxOffsetX = 2;
  // Scroll is column x 0.5 + 2 rounded half to even: 4.5 gives 4, 5.5 gives 6 and 0.5 gives 0.
  for (auto [column, scroll] : std::vector<std::pair<int, int>>{{6, 5}, {5, 4}, {7, 6}, {-3, 0}}) {
    window->Draw(*r, column, 0);
    EXPECT_EQ(window->scrollX, scroll) << column;
  }
}

}  // namespace
}  // namespace glyphrun
