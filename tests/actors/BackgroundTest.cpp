// A backdrop's drawing: its sprites far to near by authored depth, inactive ones skipped,
// fixed scenery centred on grids wider than 46 columns, and the layers' scroll.
#include <gtest/gtest.h>

#include <string>

#include "actors/Background.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/effects/ParallaxLayer.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteTestSupport.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {
namespace {

// The engine's world is shared by all tests, so it is reset on both sides: no test inherits
// objects, and none are left for the next suite.
class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetEngineForTests(); }
  void TearDown() override { engine::ResetEngineForTests(); }

  // Hangs a one-sprite layer under parent at depth z, where a larger z is farther away. Call it
  // before adding Background to the parent, since the backdrop's sprite list is already filled
  // right after AddComponent.
  template <class T = AsciiSprite>
  T* Child(engine::GameObject& parent, const char16_t* picture, float z) {
    engine::GameObject* o = engine::World::Get().CreateGameObject("Layer");
    o->transform().SetParent(&parent.transform(), false);
    o->transform().localPosition.z = z;
    T* sprite = o->template AddComponent<T>();
    sprite->Load(std::u16string_view(picture));
    return sprite;
  }
  // The cast to char suits the ASCII pictures used here. The cell is dereferenced unchecked, so x
  // and y must lie on the grid.
  static char Glyph(AsciiRenderProcedural& r, int x, int y) { return static_cast<char>(r.GetCell(x, y)->GetValue()); }
};

TEST_F(BackgroundTest, FixedSceneryIsCentredOnTheBaseWidth) {
  // The offset is half of width - 46, rounded down: 45 gives -0.5 and so -1, and 43 gives -1.5 and
  // so -2. Plain integer division would give 0 and -1.
  for (const auto& [width, offset] : {std::pair{46, 0}, {56, 5}, {45, -1}, {47, 0}, {44, -1}, {43, -2}})
    EXPECT_EQ(Background::SceneryOffsetX(width), offset) << width;
  struct Case {
    int columns;
    char atZero;
    int sColumn;
  };
  // At 45 columns the offset of -1 pushes S off the left edge and brings T to column 0.
  for (const Case c : {Case{46, 'S', 0}, {56, ' ', 5}, {45, 'T', -1}}) {
    engine::ResetEngineForTests();
    AsciiRenderProcedural* r = spritetest::MakeGrid(c.columns, 3);
    engine::GameObject* root = engine::World::Get().CreateGameObject("Backdrop");
    Child(*root, u"ST", 1);
    auto* backdrop = root->AddComponent<Background>();
    r->Clear();
    backdrop->Draw(*r, 0, 1, 0, 0);
    EXPECT_EQ(Glyph(*r, 0, 1), c.atZero) << c.columns;
    // A negative column has no cell to read, so that case rests on the glyph at column 0.
    if (c.sColumn >= 0) {
      EXPECT_EQ(Glyph(*r, c.sColumn, 1), 'S') << c.columns;
    }
  }
}

TEST_F(BackgroundTest, SpritesDrawFarToNearAndInactiveOnesAreSkipped) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(46, 3);
  engine::GameObject* root = engine::World::Get().CreateGameObject("Backdrop");
  AsciiSprite* a = Child(*root, u"a", 5);
  AsciiSprite* b = Child(*root, u"b", 10);
  AsciiSprite* c = Child(*root, u"c", 1);
  // Farther than b by 0.0004, so a strict sort would put it first. Being within a thousandth it
  // counts as equal and stays behind b, which was created earlier.
  AsciiSprite* tie = Child(*root, u"d", 10.0004f);
  // At depth 0 it would be the nearest and cover all the others. The flag is cleared before the
  // backdrop is added, so it is left out of the list of four.
  AsciiSprite* hidden = Child(*root, u"h", 0);
  hidden->includeInQuestBG = false;
  auto* backdrop = root->AddComponent<Background>();
  ASSERT_EQ(backdrop->sprites.size(), 4u);
  EXPECT_EQ(backdrop->sprites[0].get(), b) << "depths closer than a thousandth keep their order";
  EXPECT_EQ(backdrop->sprites[1].get(), tie);
  EXPECT_EQ(backdrop->sprites[2].get(), a);
  EXPECT_EQ(backdrop->sprites[3].get(), c);
  // All the sprites share cell 0, 0, so the glyph left there names the last one drawn.
  backdrop->Draw(*r, 0, 0, 0, 0);
  EXPECT_EQ(Glyph(*r, 0, 0), 'c') << "the nearest is drawn last";
  // Without clearing, the c from the previous draw could remain and hide what this draw did.
  r->Clear();
  c->gameObject().SetActive(false);
  backdrop->Draw(*r, 0, 0, 0, 0);
  EXPECT_EQ(Glyph(*r, 0, 0), 'a');
  r->Clear();
  root->SetActive(false);
  backdrop->Draw(*r, 0, 0, 0, 0);
  EXPECT_EQ(Glyph(*r, 0, 0), ' ') << "an inactive backdrop draws nothing";
}

TEST_F(BackgroundTest, LayersScrollByTheCameraLessTwentyFourWhateverTheWidth) {
  for (const int columns : {46, 56}) {
    engine::ResetEngineForTests();
    AsciiRenderProcedural* r = spritetest::MakeGrid(columns, 3);
    engine::GameObject* root = engine::World::Get().CreateGameObject("Backdrop");
    auto* sky = Child<TilingAsciiSprite>(*root, u"0123456789", 40);
    auto* layer = sky->gameObject().AddComponent<ParallaxLayer>();
    auto* backdrop = root->AddComponent<Background>();
    const int cameraX = 100;
    // Draw gets the view's left edge, 77 for 46 columns and 72 for 56. Both must lead to a scroll
    // of 76, so half the width has to be added back before 24 is taken off.
    backdrop->Draw(*r, 0, 0, cameraX - columns / 2, 0);
    EXPECT_EQ(layer->ParallaxX(), cameraX - 24) << columns;
  }
}

}  // namespace
}  // namespace glyphrun
