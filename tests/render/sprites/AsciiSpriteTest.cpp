// The sprite: pivot and mirroring, page offsets, frame choice, the colour variants, clipping
// with its after-draw event, loading from assets and the authoring save.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using engine::Color;
using spritetest::GridRow;
using spritetest::LogCapture;

bool Near(const Color& a, const Color& b) {
  return ColorConstants::Equal(a, b);
}

// Each test gets its own fixture object, and with it a fake clock and a new grid of 20 columns and
// 10 rows. The world and the render frame history are reached through static calls, so a test that
// depends on their contents has to reset them itself.
class AsciiSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    r_ = spritetest::MakeGrid(20, 10);
  }

  // The text is loaded directly, so these sprites need no source asset. The component belongs to
  // its game object, and tests must not delete the pointer.
  AsciiSprite* MakeSprite(const std::string& text) {
    auto* s = engine::World::Get().CreateGameObject("Sprite")->AddComponent<AsciiSprite>();
    s->Load(engine::U16(text));
    return s;
  }

  AsciiRenderProcedural* r_ = nullptr;
};

// The origin is the draw position minus the pivot, 10 - 2 = 8 and 5 - 1 = 4, which puts "g" on
// (10, 5). Mirrored, columns run leftwards from 10 + 2 = 12, so "g" stays on column 10 and the
// last column lands on 9.
TEST_F(AsciiSpriteTest, PivotCellLandsOnTheOffsetAlsoMirrored) {
  AsciiSprite* s = MakeSprite("abcd\nefgh");
  s->pivotX = 2;
  s->pivotY = 1;
  s->Draw(*r_, 10, 5);
  EXPECT_EQ(GridRow(*r_, 4, 8, 11), "abcd");
  EXPECT_EQ(GridRow(*r_, 5, 8, 11), "efgh");
  EXPECT_EQ(s->lastDrawX(), 8);
  EXPECT_EQ(s->lastDrawY(), 4);

  // Without this the cells of the first draw would remain beside the mirrored one.
  r_->Clear();
  s->SetFlipX(true);
  s->Draw(*r_, 10, 5);
  EXPECT_EQ(GridRow(*r_, 4, 9, 12), "bcda");  // mirrored order, and b and d mirror each other
  EXPECT_EQ(GridRow(*r_, 5, 10, 10), "g");
  EXPECT_EQ(s->lastDrawX(), 12);
}

// The offset moves "a" to 5 + 3 = 8, and mirrored to 5 - 3 = 2. The "b" then lies to its left on
// column 1 and shows as "d", its mirror glyph.
TEST_F(AsciiSpriteTest, PageOffsetShiftsTheOtherWayWhenMirrored) {
  AsciiSprite* s = MakeSprite("x\n%% {x:3}\nab");
  s->SetFrameIndex(1);
  s->Draw(*r_, 5, 0);
  EXPECT_EQ(GridRow(*r_, 0, 8, 9), "ab");
  r_->Clear();
  s->SetFlipX(true);
  s->Draw(*r_, 5, 0);
  EXPECT_EQ(GridRow(*r_, 0, 1, 2), "da");
}

// The index wraps around the three pages, so 7 shows page 1 and 3 shows page 0. A negative index
// shows the first page and does not count back from the last.
TEST_F(AsciiSpriteTest, FrameIndexPicksThePage) {
  AsciiSprite* s = MakeSprite("p\n%%\nq\n%%\nr");
  ASSERT_EQ(s->FrameCount(), 3);
  for (auto [frame, glyph] :
       std::vector<std::pair<int, std::string>>{{0, "p"}, {1, "q"}, {7, "q"}, {3, "p"}, {-1, "p"}}) {
    SCOPED_TRACE(frame);
    s->SetFrameIndex(frame);
    r_->Clear();
    s->Draw(*r_, 0, 0);
    EXPECT_EQ(GridRow(*r_, 0, 0, 0), glyph);
  }
}

// A cell takes its own colour first, then the layer colour of its page, and the colour passed to
// Draw last.
TEST_F(AsciiSpriteTest, OwnAndLayerColoursBeatTheFallback) {
  // Column 0 has its own red, the page's layer colour is green, column 2 has no colour at all...
  AsciiSprite* s = MakeSprite("x\n%% {layerColor:#00FF00,colors:[{fg:#FF0000,x:0}]}\nabc");
  s->SetFrameIndex(1);
  s->Draw(*r_, 0, 0, ColorConstants::blue);
  EXPECT_TRUE(Near(r_->GetCell(0, 0)->foregroundColor, ColorConstants::red));
  EXPECT_TRUE(Near(r_->GetCell(1, 0)->foregroundColor, ColorConstants::green));
  // ...so only a page without a layer colour shows the override.
  AsciiSprite* plain = MakeSprite("x\n%% {colors:[{fg:#FF0000,x:0}]}\nab");
  plain->SetFrameIndex(1);
  // Row 1 keeps this sprite clear of the cells checked above.
  plain->Draw(*r_, 0, 1, ColorConstants::blue);
  EXPECT_TRUE(Near(r_->GetCell(0, 1)->foregroundColor, ColorConstants::red));
  EXPECT_TRUE(Near(r_->GetCell(1, 1)->foregroundColor, ColorConstants::blue));
}

// The factor applies to all four channels, alpha included. A cell with its own red gets it once, 1
// * 0.5, while a cell using the fallback gets it twice, 1 * 0.5 * 0.5 = 0.25.
TEST_F(AsciiSpriteTest, MultiplyTintHalvesOwnColoursAndQuartersTheFallback) {
  AsciiSprite* s = MakeSprite("x\n%% {colors:[{fg:#FF0000,x:0}]}\nab");
  s->SetFrameIndex(1);
  s->Draw(*r_, 0, 0, 0.5f, ColorConstants::white);
  EXPECT_TRUE(Near(r_->GetCell(0, 0)->foregroundColor, Color(0.5f, 0, 0, 0.5f)));
  EXPECT_TRUE(Near(r_->GetCell(1, 0)->foregroundColor, Color(0.25f, 0.25f, 0.25f, 0.25f)));
  EXPECT_FLOAT_EQ(s->lastColorMultiply, 0.5f);
}

// A white override counts as no override, which is why the colour mode decides in the first three
// cases. To force another colour, the override must differ from white.
TEST_F(AsciiSpriteTest, BaseColourAndBackgrounds) {
  struct Case {
    const char* name;
    AsciiSprite::ColorMode mode;
    Color override;
    bool blackBackground;
    Color fg;
    Color bg;
  };
  const Color under(0.2f, 0.3f, 0.4f, 1);
  const std::vector<Case> cases = {
      {"normal takes the renderer's default", AsciiSprite::ColorMode::Normal, ColorConstants::white, false,
       ColorConstants::white, under},
      {"dark", AsciiSprite::ColorMode::Dark, ColorConstants::white, false, ColorConstants::grey, under},
      {"darker", AsciiSprite::ColorMode::Darker, ColorConstants::white, false, ColorConstants::darkGrey,
       under},
      {"an override beats the mode", AsciiSprite::ColorMode::Dark, ColorConstants::orange, false,
       ColorConstants::orange, under},
      {"black background", AsciiSprite::ColorMode::Normal, ColorConstants::white, true, ColorConstants::white,
       ColorConstants::black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsciiSprite* s = MakeSprite("a");
    s->colorMode = c.mode;
    s->colorOverride = c.override;
    s->blackBackground = c.blackBackground;
    // The background is set again for each case, since the cases draw on the same cell. A sprite
    // without a background colour must leave it as it is.
    r_->GetCell(0, 0)->backgroundColor = under;
    s->Draw(*r_, 0, 0);
    EXPECT_TRUE(Near(r_->GetCell(0, 0)->foregroundColor, c.fg));
    EXPECT_TRUE(Near(r_->GetCell(0, 0)->backgroundColor, c.bg));
  }
}

// The added colour goes on top of the override: (0.5, 0, 0, 1) + (0, 0.5, 0, 0) gives (0.5, 0.5,
// 0, 1) for a cell without its own colour. A background stored in the page beats the one passed
// in.
TEST_F(AsciiSpriteTest, ColorAddAndForegroundBackgroundVariants) {
  AsciiSprite* s = MakeSprite("x\n%% {colors:[{bg:#0000FF,x:0}]}\nab");
  s->SetFrameIndex(1);
  s->colorOverride = Color(0.5f, 0, 0, 1);
  s->DrawColorAdd(*r_, 0, 0, Color(0, 0.5f, 0, 0));
  EXPECT_TRUE(Near(r_->GetCell(1, 0)->foregroundColor, Color(0.5f, 0.5f, 0, 1)));
  EXPECT_TRUE(Near(r_->GetCell(0, 0)->backgroundColor, ColorConstants::blue));
  s->Draw(*r_, 0, 1, ColorConstants::yellow, ColorConstants::green);
  EXPECT_TRUE(Near(r_->GetCell(0, 1)->backgroundColor, ColorConstants::blue));  // its own
  EXPECT_TRUE(Near(r_->GetCell(1, 1)->backgroundColor, ColorConstants::green));
  EXPECT_TRUE(Near(r_->GetCell(1, 1)->foregroundColor, ColorConstants::yellow));
  EXPECT_EQ(s->lastDrawY(), 0);  // the fixed-colour draws record no origin
}

TEST_F(AsciiSpriteTest, SpacesCoverAndEmptyCellsShowWhatIsBeneath) {
  r_->SetCell(0, 0, 'z');
  r_->SetCell(1, 0, 'z');
  AsciiSprite* s = MakeSprite(" #\xd0\x96");
  s->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 0, 0, 2), " z\xd0\x96");
  // A character drawn as text leaves a space, 32, as the glyph of its cell, so GetValue alone does
  // not tell what the cell shows.
  EXPECT_EQ(r_->GetCell(2, 0)->GetValue(), 32);
}

// The clip starts at column 5. At x 3 the sprite covers columns 3 and 4 and is wholly outside; at
// x 4 its second column reaches the clip and shows "b". Subscribers are called in all four cases,
// so drawing nothing must not skip the event.
TEST_F(AsciiSpriteTest, ClippedSpriteDrawsNothingButStillRaisesAndRecords) {
  AsciiSprite* s = MakeSprite("ab\ncd");
  std::vector<std::pair<int, int>> raised;
  s->OnDraw.Subscribe([&](AsciiSprite&, AsciiRenderProcedural&, int x, int y) { raised.emplace_back(x, y); });
  r_->PushClip({0, 0, 5, 0}, false);
  s->Draw(*r_, 3, 1);                               // wholly left of the clip
  s->Draw(*r_, 3, 2, 1.0f, ColorConstants::white);  // multiply-tint
  s->DrawColorAdd(*r_, 3, 3, Color(0, 0, 0, 0));    // colour-add
  s->Draw(*r_, 4, 4, 1.0f, ColorConstants::white);  // its right column reaches the clip
  r_->PopClip();
  EXPECT_EQ(GridRow(*r_, 1, 0, 6), "       ");
  EXPECT_EQ(GridRow(*r_, 4, 5, 5), "b");
  EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}, {4, 4}}));
  EXPECT_EQ(s->lastDrawX(), 4);
  EXPECT_EQ(s->lastDrawY(), 4);
}

// The first draw tries to load and fails, and loaded() is true from then on, so the second draw
// does not try again. That keeps a missing source from logging an error on every draw.
TEST_F(AsciiSpriteTest, SpriteWithoutDataRaisesOnDraw) {
  LogCapture log;
  auto* s = engine::World::Get().CreateGameObject("Missing")->AddComponent<AsciiSprite>();
  s->source = "Sprites/DoesNotExist";
  int raised = 0;
  s->OnDraw.Subscribe([&](AsciiSprite&, AsciiRenderProcedural&, int, int) { ++raised; });
  s->Draw(*r_, 0, 0);
  s->Draw(*r_, 0, 0);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(s->FrameCount(), 0);
  EXPECT_TRUE(s->loaded());
  EXPECT_EQ(log.Errors().size(), 1u);  // the missing source is reported once
}

TEST_F(AsciiSpriteTest, RenderFrameHistoryTakesEachDrawnSpriteOnce) {
  // The history is static and may still hold sprites drawn by earlier tests.
  AsciiSprite::ClearRenderFrameHistory();
  AsciiSprite* a = MakeSprite("a");
  AsciiSprite* b = MakeSprite("b");
  b->addToRenderFrameHistory = false;
  a->Draw(*r_, 0, 0);
  a->Draw(*r_, 1, 0);
  b->Draw(*r_, 2, 0);
  ASSERT_EQ(AsciiSprite::RenderFrameHistory().size(), 1u);
  EXPECT_EQ(AsciiSprite::RenderFrameHistory()[0].get(), a);
  AsciiSprite::ClearRenderFrameHistory();
  // Clearing must also let a sprite that was already recorded enter again, or it would be missing
  // from the next frame's history.
  a->Draw(*r_, 0, 0);
  EXPECT_EQ(AsciiSprite::RenderFrameHistory().size(), 1u);
}

// Asking for the frame count triggers the load, so the sizes are read after it. The expected
// numbers are those of the shipped sprite and change with it.
TEST_F(AsciiSpriteTest, LoadsItsSourceOnFirstUse) {
  auto* s = engine::World::Get().CreateGameObject("Shipped")->AddComponent<AsciiSprite>();
  s->source = "Sprites/Effects/Sparkle";
  EXPECT_FALSE(s->loaded());
  EXPECT_EQ(s->FrameCount(), 4);
  EXPECT_TRUE(s->loaded());
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->height, 3);
}

TEST_F(AsciiSpriteTest, EveryShippedSpriteReadsCleanly) {
  int files = 0;
  for (const std::string& path : engine::Assets::ListFolder("Sprites", true)) {
    const auto file = engine::Assets::ResolveFile(path);
    if (!file || file->extension() != ".txt") continue;
    SCOPED_TRACE(path);
    ++files;
    // The source is read when the frame count is asked for, so the capture has to be in place
    // before that to see the messages.
    LogCapture log;
    auto* s = engine::World::Get().CreateGameObject(path)->AddComponent<AsciiSprite>();
    s->source = path;
    EXPECT_GT(s->FrameCount(), 0);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
  }
  // If the listing found no text files, the loop would check nothing and still pass.
  EXPECT_GT(files, 0);
}

// ReadFields only takes over the settings, and FrameCount then loads the source, so the
// replacement is already known when the text is read. The "o" in the sprite arrives as "O" in the
// first row of page 1.
TEST_F(AsciiSpriteTest, TemplateFields) {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  const auto fields = engine::TemplateFields::Parse(
      u"{source:Sprites/Hero/Idle,pivotX:1,pivotY:2,flipX:True,frameIndex:1,colorMode:Darker,"
      u"colorOverride:#FF0000,blackBackground:True,stringReplacements:[{find:o,replaceWith:O}]}");
  ASSERT_TRUE(fields.has_value());
  auto* s = engine::World::Get().CreateGameObject("FromTemplate")->AddComponent<AsciiSprite>();
  s->ReadFields(*fields);
  EXPECT_EQ(s->pivotY, 2);
  EXPECT_TRUE(s->flipX());
  EXPECT_EQ(s->colorMode, AsciiSprite::ColorMode::Darker);
  EXPECT_TRUE(Near(s->colorOverride, ColorConstants::red));
  EXPECT_TRUE(s->blackBackground);
  EXPECT_EQ(s->FrameCount(), 2);
  EXPECT_EQ(spritetest::PageRows(*s->GetCurrentPage())[0], "#O#");
}

// Both sums leave the range of int: 5 - (-2147483648) unmirrored and 5 + 2147483647 mirrored. They
// have to wrap, since signed overflow is undefined in C++. The wrapped origins are far to the left
// of the grid, so the row stays blank.
TEST_F(AsciiSpriteTest, ExtremePositionsWrapInsteadOfOverflowing) {
  AsciiSprite* s = MakeSprite("ab");
  s->pivotX = std::numeric_limits<int>::min();
  EXPECT_NO_THROW(s->Draw(*r_, 5, 0));
  s->SetFlipX(true);
  s->pivotX = std::numeric_limits<int>::max();
  EXPECT_NO_THROW(s->Draw(*r_, 5, 0));
  EXPECT_EQ(GridRow(*r_, 0), std::string(20, ' '));
}

// The repeat of 0 drops "b", so one page is left although the text has two. When nothing is left,
// the sprite keeps no empty data object: data becomes null and the width 0.
TEST_F(AsciiSpriteTest, TextWithoutPagesDropsTheData) {
  AsciiSprite* s = MakeSprite("a\n%% {repeat:0}\nb");
  s->SetFrameIndex(1);
  EXPECT_EQ(s->FrameCount(), 1);
  s->Load(u"%% {repeat:0}\nb");
  EXPECT_EQ(s->data, nullptr);
  EXPECT_EQ(s->width, 0);
  s->Load(u"{v:1}\nno body");  // a framing error leaves the sizes
  EXPECT_EQ(s->data, nullptr);
}

// The page range is set before Load, so only "p1" is held as a page. Save puts the edited page
// back between "p0" and "p2", which come from the text given to Load and not from the asset named
// by source.
TEST_F(AsciiSpriteTest, AuthoringSaveKeepsThePagesItDidNotLoad) {
  auto* s = engine::World::Get().CreateGameObject("Edited")->AddComponent<AsciiSprite>();
  s->source = "Sprites/Effects/Sparkle";
  s->pageLoadStartIndex = 1;
  s->pageLoadCount = 1;
  s->Load(u"p0\n%%\np1\n%%\np2");
  ASSERT_EQ(s->FrameCount(), 1);
  CellGrid<int> grid(2, 1, 'X');
  s->data->Pages()[0]->SetData(grid);
  LogCapture log;
  EXPECT_EQ(s->Save(), u"p0\n%%\nXX\n%%\np2");
  EXPECT_TRUE(log.Has("Will replace pages 1 to 1"));

  // With the range set to the whole text there is nothing to merge, so Save writes just the pages
  // it holds.
  s->pageLoadStartIndex = 0;
  s->pageLoadCount = -1;
  EXPECT_EQ(s->Save(), u"XX");
}

}  // namespace
}  // namespace glyphrun
