// A run drawn into the grid: actors at their columns and depth rows relative to the camera.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "actors/Enemy.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "game/level/FloatingText.h"
#include "render/RenderComponents.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {
namespace {

using testing_support::LevelFixture;

// Adds to the level fixture just a reset of the engine clock, which is shared between tests,
// before the base class takes the level down.
class LevelDrawTest : public LevelFixture {
 protected:
  void TearDown() override {
    engine::Clock::Reset();
    LevelFixture::TearDown();
  }
};

TEST_F(LevelDrawTest, ActorsLandAtTheirWorldColumnsRelativeToTheCamera) {
  AsciiRenderProcedural* r = MakeGrid();
  StartRun(
      MakeQuest("{id:one,walkLimitTop:8,walkLimitBot:13,encounters:[{id:g,prefab:Foes/Grunt}],"
                "sections:[{fixed:[{id:g,x:34,y:12}]}]}"));
  // A glyph unlike the foe's g, so the two checks below cannot be met by the wrong actor.
  hero->glyph = u'H';
  hero->PositionX = 3;
  hero->PositionZ = 11;
  r->Clear();
  level->Draw(*r);
  // The camera stands on column 0 and depth row 13: world (x, z) shows at (w/2 + x, h/2 + z - 13).
  const int cx = r->width / 2;
  const int cy = r->height / 2 - 13;
  // Cells hold the mapped symbol, not the plain character, so the expectation goes through the
  // same map. On a grid 30 high, cy is 15 - 13 = 2 and the hero's depth row 11 lands on row 13.
  EXPECT_EQ(r->GetCell(cx + 3, cy + 11)->Value(), SpecialSymbols::Map(u'H'));
  EXPECT_EQ(r->GetCell(cx + 10, cy + 12)->Value(), SpecialSymbols::Map(u'g'));  // 34 - 24

  level->EnableRendering = false;
  // The hero from the first draw is still in the grid and would hide the effect of the switch
  // unless cleared.
  r->Clear();
  level->Draw(*r);
  EXPECT_NE(r->GetCell(cx + 3, cy + 11)->Value(), SpecialSymbols::Map(u'H'));
}

TEST_F(LevelDrawTest, FloatingTextHalfwayThroughItsFadeIsMidGreyAtFullOpacity) {
  AsciiRenderProcedural* r = MakeGrid();
  auto* text = engine::World::Get().CreateGameObject("Text")->AddComponent<FloatingText>();
  text->SetMessage(u"7");
  text->message.color = engine::Color(1, 1, 1, 1);
  text->positionX = 5;
  text->positionY = 8;
  // The state, its time and the distance are set directly, so the picture is tested without
  // advancing the text.
  text->currentState = FloatingText::State::FadingOut;
  text->stateElapsedTime = 0.5f;
  text->distanceTraveled = 4;
  r->Clear();
  text->Draw(*r, 0, 0);
  // The 4 rows already risen are taken off row 8, so the text shows on row 4. Half of a one-second
  // fade halves white to 0.5 in each channel while the alpha stays at 1.
  const AsciiCellProcedural* cell = r->GetCell(5, 4);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Value(), SpecialSymbols::Map(u'7'));
  EXPECT_TRUE(ColorConstants::Equal(cell->foregroundColor, engine::Color(0.5f, 0.5f, 0.5f, 1)));
}

TEST_F(LevelDrawTest, ShippedLevelTemplateMakesALevelWithItsBackdropAndHeadStones) {
  engine::Assets::ResetRoots();
  // Has to be done before the templates are made, since they can only build component types that
  // are registered.
  RegisterRenderComponents();  // the head stone's picture
  engine::GameObject* obj = engine::Templates::Instantiate("Level/Level");
  ASSERT_NE(obj, nullptr);
  auto* shipped = obj->GetComponent<Level>();
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->headStonePickupPrefab, "Level/HeadStonePickup");
  EXPECT_TRUE(shipped->defaultBackground);
  EXPECT_NE(engine::Templates::Instantiate("Level/HeadStonePickup"), nullptr);
  EXPECT_NE(engine::Templates::Instantiate("Level/FloatingText"), nullptr);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace glyphrun
