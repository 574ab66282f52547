// Every widget template the game ships is built, given its first frame, drawn and ticked a
// while without an error; and the scroll panel unrolls only sideways, its edges bouncing out.
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/AsciiSpriteRow.h"
#include "ui/ScrollBG.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

class ShippedWidgetsTest : public UiTest {};

TEST_F(ShippedWidgetsTest, EveryWidgetTemplateDrawsAndTicksWithoutAnError) {
  int built = 0;
  for (const std::string& path : engine::Assets::ListFolder("UI/Widgets", true)) {
    const auto file = engine::Assets::ResolveFile(path);
    if (!file || file->extension() != ".tmpl") continue;
    SCOPED_TRACE(path);
    engine::GameObject* object = engine::Templates::Instantiate(path);
    ASSERT_NE(object, nullptr);
    Frame();
    std::vector<AsciiObject*> drawables = object->GetComponentsInChildren<AsciiObject>(true);
    for (int tic = 0; tic < 40; ++tic) {
      r->Clear();
      for (AsciiObject* d : drawables) d->Draw(*r, 30, 12);
      Pointer(40, 13, tic % 10 < 5 ? Phase::Held : Phase::None);
      for (AsciiObject* d : drawables) d->UpdateTic();
      Frame();
    }
    ++built;
  }
  EXPECT_GE(built, 20);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedWidgetsTest, TheScrollPanelUnrollsSidewaysAndItsEdgesBounceOut) {
  auto* panel = FromTemplate<ScrollBG>("UI/Widgets/ScrollPanel");
  Frame();
  panel->SetState(DialogNineSlice::State::In);
  EXPECT_EQ(panel->GetScaleY(), 1.0f);
  EXPECT_EQ(panel->GetScaleX(), 0.0f);
  int tics = 0;
  while (panel->CurrentState() == DialogNineSlice::State::In && tics < 20) {
    panel->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 10);
  std::vector<int> leftEdge;
  for (int i = 0; i < 4; ++i) {
    r->Clear();
    panel->Draw(*r, 46, 13);
    leftEdge.push_back(panel->scrollSideLeft->lastDrawX());
    panel->UpdateTic();
  }
  // The frame starts at column 31: its edges sit one cell outside for two tics, then on it.
  EXPECT_EQ(leftEdge, (std::vector<int>{30, 30, 31, 31}));
}

TEST_F(ShippedWidgetsTest, ASpriteRowTakesItsChildsSizeAndLeavesASpriteItWasHandedAlone) {
  auto* row = FromTemplate<AsciiSpriteRow>("UI/Widgets/SpriteRow");
  ASSERT_NE(row->sprite(), nullptr);
  EXPECT_EQ(row->Width, 1);
  EXPECT_EQ(row->Height, 1);
  auto* shared = Make<AsciiSprite>("Shared");
  shared->source = "Sprites/UI/SliderHandle";
  const engine::Handle<AsciiSprite> handle(shared);
  row->SetSprite(shared);
  EXPECT_EQ(row->Width, 2);
  engine::World::Get().Destroy(&row->gameObject());
  Frame();
  EXPECT_TRUE(handle) << "others may still show it";
}

}  // namespace
}  // namespace glyphrun::uitest
