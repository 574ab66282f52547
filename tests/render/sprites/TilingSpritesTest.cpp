// Tiling sprites from their scroll position, clouds that scroll themselves, and accessories
// drawn at a marker in their host's picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Assets.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "events/EventController.h"
#include "events/screens/EventComponents.h"
#include "events/screens/SpriteRunesMasked.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "items/ItemComponents.h"
#include "render/RenderComponents.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/CloudSprite.h"
#include "render/sprites/SpriteAccessory.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {
namespace {

using spritetest::GridRow;

// Digits stand for page columns: Repeat(8, 4, 10) gives "8901", what a ten-column page shows from
// its column 8 on. The period may be at most 10, as each column is a single character, and from
// must not be negative.
std::string Repeat(int from, int count, int period) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + (from + i) % period);
  return out;
}

// The clock, the shared random numbers and the animation switch are global, so SetUp puts all
// three into a known state before a test makes its grid and sprites.
class TilingSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    engine::EngineRandom::ResetShared(99);
    AsciiAnimation::allAnimationsEnabled = true;
  }
  // The cloud drift test turns the switch off; restoring it here keeps that from reaching tests
  // outside this fixture.
  void TearDown() override { AsciiAnimation::allAnimationsEnabled = true; }

  // The sprite lives on a new object in the current world, so a test that resets the world must do
  // so before calling this.
  template <class S = TilingAsciiSprite>
  S* Make(const std::u16string& text) {
    auto* s = engine::World::Get().CreateGameObject("Tiles")->AddComponent<S>();
    s->Load(text);
    return s;
  }
};

TEST_F(TilingSpritesTest, ScrollPositionAndCentringOnWiderGrids) {
  struct Case {
    int columns;
    int scrollX;
    int firstPageColumn;
  };
  // At 46 columns the first page column equals scrollX. At 56 it lies five further, 3 to 8, half
  // of the ten extra columns; at 45 it lies one further, 3 to 4. A negative scroll wraps on the
  // ten-column page: -13 becomes 7.
  for (const Case& c : std::vector<Case>{{46, 3, 3}, {56, 3, 8}, {45, 3, 4}, {46, -13, 7}}) {
    SCOPED_TRACE(std::to_string(c.columns) + " " + std::to_string(c.scrollX));
    // Grid and sprite are made anew after the reset; no pointer from the former case is carried
    // over.
    engine::World::Reset();
    AsciiRenderProcedural* r = spritetest::MakeGrid(c.columns, 3);
    auto* s = Make(u"0123456789");
    s->scrollX = c.scrollX;
    s->Draw(*r, 17, 0);  // the area spans the whole grid from column 0
    EXPECT_EQ(GridRow(*r, 0), Repeat(c.firstPageColumn, c.columns, 10));
    EXPECT_EQ(GridRow(*r, 1), std::string(static_cast<size_t>(c.columns), ' '));  // one row high
  }
}

TEST_F(TilingSpritesTest, WithoutTilingThePageShowsOnce) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(46, 3);
  // The fill shows which cells the sprite leaves alone. Scrolled by -2, the page starts at column
  // 2 and its ten digits end at column 11, so columns 0, 1 and 12 keep their z.
  for (int x = 0; x < 46; ++x) r->SetCell(x, 0, 'z');
  auto* s = Make(u"0123456789");
  s->tilingX = false;
  s->scrollX = -2;
  s->Draw(*r, 0, 0);
  EXPECT_EQ(GridRow(*r, 0, 0, 12), "zz0123456789z");
}

TEST_F(TilingSpritesTest, AreaClipAndColours) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(12, 6);
  auto* s = Make(u"x\n%% {layerColor:#00FF00,colors:[{fg:#FF0000,x:0}]}\nab\ncd");
  // Page 1 is the one after the separator, with the colours; page 0 is just the x.
  s->SetFrameIndex(1);
  // Without this the area would take the grid's width instead of the five columns set next.
  s->copyRendererWidth = false;
  s->width = 5;
  s->height = 4;
  s->pivotX = 1;
  r->PushClip({0, 1, 0, 0}, false);
  // Pivot 1 moves the left edge from 3 to 2, so the area covers columns 2 to 6 and rows 2 to 5.
  // The clip then takes row 5, the last of the six-row grid, and three rows of the two-row page
  // remain: ab, cd, ab.
  s->Draw(*r, 3, 2);
  r->PopClip();
  // On a 12-column grid the centring puts page column 1 first.
  EXPECT_EQ(GridRow(*r, 2), "  babab     ");
  EXPECT_EQ(GridRow(*r, 3), "  dcdcd     ");
  EXPECT_EQ(GridRow(*r, 4), "  babab     ");
  EXPECT_EQ(GridRow(*r, 5), "            ");  // the bottom clip
  EXPECT_EQ(GridRow(*r, 1), "            ");
  // Column 3 shows the a, page column 0, which has its own red; the b beside it falls back to the
  // layer's green. The page names no background, so the grid's default stays.
  EXPECT_TRUE(ColorConstants::Equal(r->GetCell(3, 2)->foregroundColor, ColorConstants::red));
  EXPECT_TRUE(ColorConstants::Equal(r->GetCell(2, 2)->foregroundColor, ColorConstants::green));
  EXPECT_TRUE(ColorConstants::Equal(r->GetCell(2, 2)->backgroundColor, r->defaultBackgroundColor));
}

TEST_F(TilingSpritesTest, ColourModesShadeCellsWithoutColourAndTheDefaultComesBack) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(4, 2);
  auto* s = Make(u"a");
  s->colorMode = AsciiSprite::ColorMode::Dark;
  s->Draw(*r, 0, 0);
  // The page names no colour, so its cell gets the grid's white default as shaded by the mode. The
  // second check makes sure that the shade does not stay behind as the default for whatever is
  // drawn next.
  EXPECT_TRUE(ColorConstants::Equal(r->GetCell(0, 0)->foregroundColor, ColorConstants::lightGrey));
  EXPECT_TRUE(ColorConstants::Equal(r->defaultForegroundColor, ColorConstants::white));
}

TEST_F(TilingSpritesTest, UnicodeCellsGoToTheOverlay) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(4, 2);
  // This cell gets an overlay character first, because the centring puts the page's plain a there,
  // and drawing a glyph must remove it.
  r->SetCell(0, 0, u'\u4e2d');
  auto* s = Make(u"\u2605a");
  s->Draw(*r, 0, 0);
  EXPECT_EQ(r->GetCell(0, 0)->unicodeValue, 0);  // a glyph clears what the overlay had there
  EXPECT_EQ(r->GetCell(1, 0)->unicodeValue, u'\u2605');
  // The glyph below an overlay character is a blank, so the two do not show through each other.
  EXPECT_EQ(r->GetCell(1, 0)->GetValue(), 32);
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the a
  // would become part of \x85.
  EXPECT_EQ(GridRow(*r, 0),
            "a\xe2\x98\x85"
            "a\xe2\x98\x85");
}

TEST_F(TilingSpritesTest, HeightSetOnTheTemplateIsKept) {
  // The format and the components must be registered before the template is built from them.
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterRenderComponents();
  AsciiRenderProcedural* r = spritetest::MakeGrid(8, 14);
  engine::GameObject* go = engine::Templates::Instantiate("Sprites/Scenery/Meadow");
  ASSERT_NE(go, nullptr);
  auto* s = go->GetComponent<TilingAsciiSprite>();
  ASSERT_NE(s, nullptr);
  s->Load();
  // Load must not replace the template's height with that of the loaded page.
  EXPECT_EQ(s->height, 12);
  // Twelve rows from row 1 end at row 12, so row 13 has to stay blank. The rows compared are three
  // and nine apart, which fits a picture repeating every three rows.
  s->Draw(*r, 0, 1);
  EXPECT_EQ(GridRow(*r, 1), GridRow(*r, 4));
  EXPECT_EQ(GridRow(*r, 3), GridRow(*r, 12));
  EXPECT_NE(GridRow(*r, 12), std::string(8, ' '));
  EXPECT_EQ(GridRow(*r, 13), std::string(8, ' '));
}

TEST_F(TilingSpritesTest, ShippedSpriteTemplatesBuildAndLoadCleanly) {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterRenderComponents();
  RegisterItemComponents();  // item icons carry the components that show an item's state
  RegisterEventComponents();  // and the event treasure's icon its own
  // Counted so that an empty or misplaced folder fails the test instead of passing with nothing
  // checked.
  int templates = 0;
  for (const std::string& path : engine::Assets::ListFolder("Sprites", true)) {
    const auto file = engine::Assets::ResolveFile(path);
    if (!file || file->extension() != ".tmpl") continue;
    SCOPED_TRACE(path);
    ++templates;
    // Made before the template is built, so errors from building and from loading both count, and
    // anew for each path, so they are reported under the right one.
    spritetest::LogCapture log;
    engine::GameObject* go = engine::Templates::Instantiate(path);
    ASSERT_NE(go, nullptr);
    for (AsciiSprite* s : go->GetComponentsInChildren<AsciiSprite>(true)) {
      s->Load();
      // The runes are drawn cell by cell, from no frames.
      if (dynamic_cast<SpriteRunesMasked*>(s)) continue;
      EXPECT_GT(s->FrameCount(), 0);
    }
    EXPECT_TRUE(log.Errors().empty());
  }
  EXPECT_GT(templates, 0);
}

TEST_F(TilingSpritesTest, CloudDriftsByFrameTimeRoundingHalvesToEven) {
  spritetest::MakeGrid(10, 2);
  auto* c = Make<CloudSprite>(u"0123456789");
  engine::World::Get().Frame(0.01f);
  EXPECT_GE(c->scrollX, 0);
  EXPECT_LT(c->scrollX, 10);
  // Set after the first frame, so the steps start from exactly 2 and not from the position checked
  // above.
  c->fScrollX = 2;
  // The position runs 2.5, 3.5, 4, 4.5, 5.5, and the halves go to the even neighbour: 2, 4, 4, 4,
  // 6. Steps of a half are exact in binary, so no rounding error can tip a tie.
  const std::vector<std::pair<float, int>> steps = {{0.5f, 2}, {1.0f, 4}, {0.5f, 4}, {0.5f, 4}, {1.0f, 6}};
  for (auto [dt, scroll] : steps) {
    engine::World::Get().Frame(dt);
    EXPECT_EQ(c->scrollX, scroll) << c->fScrollX;
  }
  AsciiAnimation::allAnimationsEnabled = false;
  engine::World::Get().Frame(1.0f);
  EXPECT_EQ(c->scrollX, 6);
}

TEST_F(TilingSpritesTest, FrameSteppedCloudCountsAWrapForward) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(10, 2);
  auto* c = Make<CloudSprite>(u"a\n%%\nb\n%%\nc\n%%\nd");
  c->moveWithFrameIndex = true;
  c->scrollX = 0;
  // The cloud moves when drawn, by the frames passed since its last draw. From frame 3 to 0 of
  // four is one step forward, not three back, so 3 becomes 4; drawing frame 0 again adds nothing.
  const std::vector<std::pair<int, int>> steps = {{1, 1}, {3, 3}, {0, 4}, {0, 4}, {2, 6}};
  for (auto [frame, scroll] : steps) {
    c->SetFrameIndex(frame);
    c->Draw(*r, 0, 0);
    EXPECT_EQ(c->scrollX, scroll) << frame;
  }
  // With the speed reversed, going from frame 2 to 3 takes one column off: 6 becomes 5.
  c->speedX = -1;
  c->SetFrameIndex(3);
  c->Draw(*r, 0, 0);
  EXPECT_EQ(c->scrollX, 5);
  EXPECT_FLOAT_EQ(c->fScrollX, 5);
}

// An event registry whose answers the test sets.
class FakeEvents : public EventController {
 public:
  bool running = false;
  bool visible = true;
  // Both the switch and the id must match, so an accessory asking for another id would stay
  // hidden.
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return running && id == u"lantern_festival";
  }
  [[nodiscard]] bool CanPlayerSeeEvents() const override { return visible; }
};

// Both host pages have their marker @ at column 4, row 2. The hat's first cell is empty, so its
// letter lands one column right of the marker, and the marker's own cell shows what the accessory
// did to it.
class SpriteAccessoryTest : public TilingSpritesTest {
 protected:
  void SetUp() override {
    TilingSpritesTest::SetUp();
    r_ = spritetest::MakeGrid(24, 12);
    engine::GameObject* host = engine::World::Get().CreateGameObject("Host");
    host_ = host->AddComponent<AsciiSprite>();
    host_->Load(u"abcde\nfghij\nklmn@\n%%\nABCDE\nFGHIJ\nKLMN@");
    engine::GameObject* hat = engine::World::Get().CreateGameObject("Hat");
    hat->transform().SetParent(&host->transform());
    hat_ = hat->AddComponent<AsciiSprite>();
    hat_->Load(u"#H\n%%\n#h");
    accessory_ = host->AddComponent<SpriteAccessory>();
    accessory_->accessorySprite = engine::Handle<AsciiSprite>(hat_);
  }

  AsciiRenderProcedural* r_ = nullptr;
  AsciiSprite* host_ = nullptr;
  AsciiSprite* hat_ = nullptr;
  SpriteAccessory* accessory_ = nullptr;
};

TEST_F(SpriteAccessoryTest, DrawsAtTheMarkerAndBlanksIt) {
  // Drawn at 10, 5, the marker falls on 14, 7, which is where the hat is drawn; its H lands on
  // column 15.
  host_->Draw(*r_, 10, 5);
  EXPECT_EQ(GridRow(*r_, 7, 10, 15), "klmn H");
  EXPECT_EQ(hat_->lastDrawX(), 14);
  EXPECT_EQ(hat_->lastDrawY(), 7);
}

TEST_F(SpriteAccessoryTest, EventBoundAccessory) {
  accessory_->specificEventId = u"lantern_festival";
  // The hat stays away, yet the marker is still blanked.
  host_->Draw(*r_, 10, 5);  // no event registry at all
  EXPECT_EQ(GridRow(*r_, 7, 10, 15), "klmn  ");
  // Added only after a draw without a registry, so the accessory must not hold on to having found
  // none.
  FakeEvents* events = engine::World::Get().CreateGameObject("Events")->AddComponent<FakeEvents>();
  struct Case {
    bool running, visible;
    const char* row;
  };
  for (const Case& c :
       std::vector<Case>{{false, true, "klmn  "}, {true, false, "klmn  "}, {true, true, "klmn H"}}) {
    // Cleared so that a glyph from an earlier case cannot pass for one drawn in this one.
    r_->Clear();
    events->running = c.running;
    events->visible = c.visible;
    host_->Draw(*r_, 10, 5);
    EXPECT_EQ(GridRow(*r_, 7, 10, 15), c.row);
  }
}

TEST_F(SpriteAccessoryTest, FrameSyncTintAndMarkerOptions) {
  accessory_->syncFrameIndex = true;
  accessory_->SetTint(ColorConstants::red);
  // With no replacement symbol the marker is left as it is.
  accessory_->replacementSymbol.clear();
  host_->SetFrameIndex(1);
  host_->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 2, 0, 5), "KLMN@h");  // the marker stays under the empty cell
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(5, 2)->foregroundColor, ColorConstants::red));
  // The red tint is still set; only the flag makes the hat ignore it. Drawn four rows lower, the
  // letter is at row 6.
  accessory_->ignoreTint = true;
  host_->Draw(*r_, 0, 4);
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(5, 6)->foregroundColor, ColorConstants::white));
}

TEST_F(SpriteAccessoryTest, FirstDrawStartsTheAccessorysAnimation) {
  auto* animation = hat_->gameObject().AddComponent<AsciiAnimation>();
  accessory_->playAnimationOnFirstDraw = true;
  host_->Draw(*r_, 0, 0);
  EXPECT_TRUE(animation->Playing());
  EXPECT_FALSE(accessory_->firstDraw);
}

TEST_F(SpriteAccessoryTest, SearchAreaAndHostChanges) {
  // The host's picture has rows 0 to 2, so a search from row 3 finds nothing: no hat is drawn and
  // the marker is not blanked either.
  accessory_->searchOffsetY = 3;  // the search misses the marker
  host_->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 2, 0, 5), "klmn@ ");
  accessory_->searchOffsetY = 0;
  auto* other = engine::World::Get().CreateGameObject("Other")->AddComponent<AsciiSprite>();
  other->Load(u"@");
  // The accessory now follows the other sprite: the old host keeps its @, and only drawing the new
  // one brings the hat.
  accessory_->SetSprite(other);
  host_->Draw(*r_, 0, 6);
  EXPECT_EQ(GridRow(*r_, 8, 0, 5), "klmn@ ");
  other->Draw(*r_, 20, 0);
  EXPECT_EQ(GridRow(*r_, 0, 20, 21), " H");
}

TEST_F(SpriteAccessoryTest, AccessoryOfItselfDoesNotRecurse) {
  // Drawing the host draws its accessory, here the host again, which has a marker too; the draw
  // must still come to an end.
  accessory_->accessorySprite = engine::Handle<AsciiSprite>(host_);
  accessory_->replacementSymbol.clear();
  host_->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 2, 0, 4), "klmn@");
}

}  // namespace
}  // namespace glyphrun
