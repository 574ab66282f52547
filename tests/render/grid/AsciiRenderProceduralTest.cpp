// The grid renderer: cell writes under clips, reads, the mesh upload, the interaction
// layer, fitting and resizing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "foundation/AdditionalSettings.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/IAsciiObject.h"
#include "render/input/AsciiMouse.h"
#include "support/Preferences.h"
#include "render/grid/ICellInteractable.h"

namespace glyphrun {
namespace {

using Clip = AsciiRenderProcedural::Clip;

// Builds the font cells from which a renderer picks its grid, for tests that run it on a fake
// clock and a fixed screen size. MakeRenderer adds a renderer with three fonts, Frame lets it fit
// itself to the screen, and cell writes then reach the mesh through Push. Before the first Frame
// the grid still has its starting size, so tests that depend on the fitted size or on cell
// positions call Frame first.
AsciiCellProcedural CellTemplate(float w, float h, std::string material) {
  AsciiCellProcedural t;
  t.scaleX = w;
  t.scaleY = h;
  t.material = std::move(material);
  return t;
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    clock_ = &engine::Clock::UseFake();
    engine::Screen::SetSize(800, 600);
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Clock::Reset();
  }

  // The plain and anti-aliased lists are filled in the same order, smallest font first, so an
  // index means the same size in both.
  AsciiRenderProcedural* MakeRenderer() {
    auto* go = engine::World::Get().CreateGameObject("Renderer");
    auto* r = go->AddComponent<AsciiRenderProcedural>();
    for (auto [w, h] : {std::pair{12.0f, 24.0f}, {16.0f, 32.0f}, {20.0f, 40.0f}}) {
      r->cellTemplates.push_back(CellTemplate(w, h, "Fonts/Grid" + std::to_string(int(w))));
      r->antiAliasCells.push_back(CellTemplate(w, h, "Fonts/Grid" + std::to_string(int(w)) + "AA"));
    }
    return r;
  }
  // The clock is moved before the world runs, so components that read the time during the frame
  // see the new one.
  void Frame(float dt = 1.0f / 60.0f) {
    clock_->Advance(engine::TimeSpan::FromSeconds(dt));
    engine::World::Get().Frame(dt);
  }

  ScopedPreferences prefs_;
  engine::FakeClock* clock_ = nullptr;
};

TEST_F(RendererTest, FitsOnItsFirstFrame) {
  AsciiRenderProcedural* r = MakeRenderer();
  EXPECT_EQ(r->width, 46);
  EXPECT_EQ(r->height, 25);
  Frame();
  // 800 / 12 = 66.7, rounded down to 66 columns, and 600 / 24 = 25 rows. The 46 above is the width
  // before any fit.
  EXPECT_EQ(r->width, 66);
  EXPECT_EQ(r->height, 25);
  EXPECT_EQ(r->GetAllCells().size(), 66u);
  EXPECT_EQ(r->currentMaterial(), "Fonts/Grid12");
  // Centred on whole pixels: 12 x 66 / 2 = 396, 24 x 25 / 2 = 300.
  EXPECT_EQ(r->transform().localPosition, engine::Vector3(-396, 300, 0));
  // Four vertices per cell, one for each corner.
  EXPECT_EQ(r->mesh().vertexCount, 66 * 25 * 4);
}

TEST_F(RendererTest, CellWritesRespectClipAndBounds) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  r->SetCell(-1, 0, 65);
  r->SetCell(r->width, 0, 65, true);  // the flag skips the clip, never the bounds
  EXPECT_EQ(r->GetCell(r->width, 0), nullptr);
  EXPECT_EQ(r->GetCell(0, -1), nullptr);

  // The third number is a margin on the left: with 5, column 2 is clipped and column 6 is not.
  r->PushClip(Clip{0, 0, 5, 0}, false);
  r->SetCell(2, 3, 65, ColorConstants::red);
  EXPECT_EQ(r->GetCell(2, 3)->GetValue(), 32);  // clipped write dropped; the read is not clipped
  r->SetCell(2, 3, 66, ColorConstants::red, true);
  EXPECT_EQ(r->GetCell(2, 3)->GetValue(), 66);
  r->SetCell(6, 3, 67, ColorConstants::red, ColorConstants::blue);
  EXPECT_EQ(r->GetCell(6, 3)->GetValue(), 67);
  EXPECT_TRUE(ColorConstants::Equal(r->GetCell(6, 3)->GetBackground(), ColorConstants::blue));
  r->PopClip();

  r->SetCell(1, 1, u'\u0416', ColorConstants::green);
  // A character given as char16_t is kept in unicodeValue, and the ordinary value becomes 32, a
  // space. A later write of an ordinary value clears unicodeValue again, so a cell never shows
  // both.
  EXPECT_EQ(r->GetCell(1, 1)->GetValue(), 32);
  EXPECT_EQ(r->GetCell(1, 1)->unicodeValue, u'\u0416');
  r->SetCell(1, 1, 70);
  EXPECT_EQ(r->GetCell(1, 1)->unicodeValue, 0);
  // For a string, unicodeValue holds the first character and unicodeText the whole cluster.
  r->SetCell(1, 2, std::u16string(u"\u0E01\u0E34"));
  EXPECT_EQ(r->GetCell(1, 2)->unicodeValue, u'\u0E01');
  EXPECT_EQ(r->GetCell(1, 2)->unicodeText, u"\u0E01\u0E34");
  r->Clear();
  EXPECT_EQ(r->GetCell(1, 2)->unicodeValue, 0);
  EXPECT_EQ(r->GetCell(6, 3)->GetValue(), 32);
}

TEST_F(RendererTest, ClipStack) {
  AsciiRenderProcedural* r = MakeRenderer();
  r->PushClip(Clip{0, 3, 1, 4}, false);
  r->PushClip(Clip{2, 0, 5, 0}, true);
  // Clips are margins, so intersecting takes the larger of each pair: (0,3,1,4) with (2,0,5,0)
  // gives (2,3,5,4).
  EXPECT_EQ(r->clip(), (Clip{2, 3, 5, 4}));
  r->PopClip();
  EXPECT_EQ(r->clip(), (Clip{0, 3, 1, 4}));
  r->PopClip();
  // One pop more than there were pushes; the clip simply stays at the default.
  r->PopClip();
  EXPECT_EQ(r->clip(), Clip{});
  r->PushClip(Clip{1, 1, 1, 1}, false);
  r->ResetClip();
  EXPECT_EQ(r->clip(), Clip{});
}

TEST_F(RendererTest, PushUploadsAtlasCoordinatesAndColours) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  r->SetCell(3, 2, 65, ColorConstants::red, ColorConstants::blue);
  r->Push();
  // Cells lie row by row with four vertices each, so cell (3, 2) at width 66 starts at 4 * (2 * 66
  // + 3) = 540.
  const size_t b = 4 * (2 * static_cast<size_t>(r->width) + 3);
  const auto& m = r->mesh();
  // The atlas has 16 x 16 glyphs. 65 = 4 * 16 + 1 is column 1, row 4. As v is counted from the
  // bottom, the top edge is 1 - 4/16 = 12/16, and the opposite corner is (2/16, 11/16).
  EXPECT_FLOAT_EQ(m.uv[b].x, 1.0f / 16);
  EXPECT_FLOAT_EQ(m.uv[b].y, 12.0f / 16);
  EXPECT_FLOAT_EQ(m.uv[b + 3].x, 2.0f / 16);
  EXPECT_FLOAT_EQ(m.uv[b + 3].y, 11.0f / 16);
  // The normals carry the centre of the glyph in the atlas: 1.5 / 16 and 11.5 / 16.
  EXPECT_FLOAT_EQ(m.normals[b].x, 0.09375f);
  EXPECT_FLOAT_EQ(m.normals[b].y, 0.71875f);
  // The vertex colour holds the foreground, and the tangent holds the background, with blue in z.
  EXPECT_FLOAT_EQ(m.colors[b + 2].r, 1.0f);
  EXPECT_FLOAT_EQ(m.tangents[b + 1].z, 1.0f);
  // In mesh units a cell is 1 x 1 and rows go down into negative y, so the last corner of cell (3,
  // 2) is at (4, -3).
  EXPECT_EQ(m.vertices[b + 3], engine::Vector3(4, -3, 0));
  // Six indices per cell; the fourth, which starts the second triangle, points at the last corner.
  EXPECT_EQ(m.triangles[b / 4 * 6 + 3], static_cast<int>(b + 3));
}

TEST_F(RendererTest, OnDemandTheMeshWaitsForFillMeshAndTakesThePushedClip) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  r->SetMeshOnDemand(true);
  const size_t inside = 4 * (2 * static_cast<size_t>(r->width) + 3);
  const size_t clipped = 4 * static_cast<size_t>(r->width - 1);
  r->SetCell(3, 2, 65);
  // Writing through the cell pointer goes round SetCell and its clip, so only the mesh fill can
  // hide this glyph. If it were not hidden, its u would be 2/16.
  r->GetCell(r->width - 1, 0, true)->SetValue(66);
  // The fourth number is a margin on the right: 1 clips just the last column.
  r->PushClip({0, 0, 0, 1}, false);
  r->Push();
  EXPECT_FLOAT_EQ(r->mesh().uv[inside].x, 0.0f);
  // The clip of the Push holds, not the one in force when the mesh is read.
  r->PopClip();
  r->FillMesh();
  EXPECT_FLOAT_EQ(r->mesh().uv[inside].x, 1.0f / 16);
  EXPECT_FLOAT_EQ(r->mesh().uv[clipped].x, 0.0f);
  // Filled once: later writes wait for the next Push.
  r->SetCell(3, 2, 66);
  r->FillMesh();
  // A refill would show 2/16, the column of glyph 66.
  EXPECT_FLOAT_EQ(r->mesh().uv[inside].x, 1.0f / 16);
}

// Counts its runs and marks cell (0, 0), so a test sees both how often it ran and that it could
// change the grid.
struct Effect : IPostAsciiRendererEffect {
  int calls = 0;
  void ApplyPostEffect(AsciiRenderProcedural& r) override {
    ++calls;
    r.GetCell(0, 0)->SetValue(1);
  }
};

TEST_F(RendererTest, PostEffectsRunOnceEachInOrder) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  Effect e;
  r->AddPostEffect(&e);
  // Adding the same effect twice registers it once, and removing it twice is harmless.
  r->AddPostEffect(&e);
  r->Push();
  EXPECT_EQ(e.calls, 1);
  EXPECT_EQ(r->GetCell(0, 0)->GetValue(), 1);
  // The effect is a local variable while the renderer lives until TearDown, so the pointer must be
  // taken out before the test ends.
  r->RemovePostEffect(&e);
  r->RemovePostEffect(&e);
  r->Push();
  EXPECT_EQ(e.calls, 1);
}

struct Button : ICellInteractable {
  int cx, cy;
  Button(int x, int y) : cx(x), cy(y) {}
  int GetCenterX() const override { return cx; }
  int GetCenterY() const override { return cy; }
};

TEST_F(RendererTest, InteractionLayerPrefersThePointersSide) {
  AsciiCellProcedural cell;
  cell.SetGridPosition(10, 5);
  // With the cell at column 10, centre 12 lies to its right and centre 9 to its left. Equal
  // priorities keep both, and the half of the cell under the pointer decides between them.
  Button right(12, 5), left(9, 5), low(3, 5);
  cell.SetInteractionLayer(&right, 1);
  cell.SetInteractionLayer(&left, 1);
  AsciiMouse mouse;
  AsciiMouse::singleton = &mouse;
  EXPECT_EQ(cell.GetInteractionLayer(), &right);
  mouse.subCellIsCursorLeft = true;
  EXPECT_EQ(cell.GetInteractionLayer(), &left);
  cell.SetInteractionLayer(&low, 0);  // lower priority: ignored
  EXPECT_EQ(cell.InteractionCount(), 2u);
  cell.SetInteractionLayer(&low, 2);  // higher: replaces
  EXPECT_EQ(cell.GetInteractionLayer(), &low);
  EXPECT_EQ(cell.GetInteractionPriority(), 2);
  cell.ClearInteractionLayer();
  EXPECT_EQ(cell.GetInteractionLayer(), nullptr);
  cell.SetInteractionLayer(nullptr, 0);
  EXPECT_EQ(cell.GetInteractionLayer(), nullptr);  // logged and skipped
  // The mouse is a local object, so the global pointer must not outlive this test.
  AsciiMouse::singleton = nullptr;
}

TEST_F(RendererTest, ResizeIsHeldOffForAFifthOfASecond) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  engine::Screen::SetSize(1920, 1080);
  // Half a second is past the hold-off that began with the first fit, so this resize takes effect
  // at once and starts a new one.
  Frame(0.5f);
  EXPECT_EQ(r->width, 92);
  engine::Screen::SetSize(800, 600);
  Frame(0.05f);
  EXPECT_EQ(r->width, 92);  // within 0.2 s of the last change: later, not lost
  Frame(0.05f);
  Frame(0.2f);
  // No second SetSize was needed: the change held back earlier is applied once 0.05 + 0.05 + 0.2 =
  // 0.3 s have gone by.
  EXPECT_EQ(r->width, 66);
}

TEST_F(RendererTest, SameGridSizeKeepsTheCells) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  AsciiCellProcedural* before = r->GetCell(0, 0);
  r->SetCell(0, 0, 65);
  // 796 / 12 = 66.3 and 610 / 24 = 25.4 round down to the same grid. The unchanged address below
  // shows that the cells were not built anew.
  engine::Screen::SetSize(796, 610);  // still 66 x 25 with the same font
  Frame(0.5f);
  EXPECT_EQ(r->GetCell(0, 0), before);
  EXPECT_EQ(r->GetCell(0, 0)->GetValue(), 65);
}

TEST_F(RendererTest, AntiAliasRefitUsesTheNextLargerFont) {
  engine::Screen::SetSize(1280, 720);
  AdditionalSettings::SetIsAntiAlias(true);
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  EXPECT_EQ(r->width, 92);
  EXPECT_EQ(r->height, 27);
  EXPECT_EQ(r->currentMaterial(), "Fonts/Grid16AA");
  // The 16 x 32 font is drawn shrunk by 1.2, about 13.3 x 26.7 pixels, and 720 / 26.7 gives the 27
  // rows.
  EXPECT_FLOAT_EQ(r->transform().localScale.x, 16.0f / 1.2f);
  EXPECT_FLOAT_EQ(r->transform().localScale.y, 32.0f / 1.2f);

  AdditionalSettings::SetIsAntiAlias(false);
  // Called directly, the refit needs no frame; the plain font is then used at its full size.
  r->ScreenSizeChanged();
  EXPECT_EQ(r->currentMaterial(), "Fonts/Grid12");
  EXPECT_FLOAT_EQ(r->transform().localScale.x, 12.0f);
}

TEST_F(RendererTest, ScreenPixelsMapToCells) {
  AsciiRenderProcedural* r = MakeRenderer();
  Frame();
  // 800 x 600 with 66 x 25 cells of 12 x 24: the grid starts 4 pixels from the left.
  const auto c = r->GetColumnAt(4 + 12 * 5 + 3);
  EXPECT_EQ(c.value, 5);
  EXPECT_FLOAT_EQ(c.remainder, 0.25f);
  EXPECT_EQ(r->GetColumnAt(1).value, 0);
  // Pixel 1 lies left of the grid: the column stays at 0 and the negative remainder tells that it
  // was outside.
  EXPECT_LT(r->GetColumnAt(1).remainder, 0.0f);
  // 66 pixels below the top edge, and 66 / 24 = 2.75.
  const auto row = r->GetRowAt(600 - 24 * 2 - 18);  // y from the bottom edge
  EXPECT_EQ(row.value, 2);
  EXPECT_FLOAT_EQ(row.remainder, 0.75f);
}

}  // namespace
}  // namespace glyphrun
