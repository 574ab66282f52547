// Sprite shaders: the page walk under flips, offsets and clips, and each shader's cell rule,
// timing and shared state.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Random.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPDesaturate.h"
#include "render/sprites/AsciiSpritePPGlitched.h"
#include "render/sprites/AsciiSpritePPPrismatic.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"

namespace glyphrun {
namespace {

using engine::Color;
using spritetest::GridRow;

// Compares the four channels, alpha included, each strictly within the tolerance. The default
// suits expected colours written to three decimals; the shared prismatic colours are held to a
// much tighter one.
bool Near(const Color& a, const Color& b, float tolerance = 1e-3f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance && std::abs(a.a - b.a) < tolerance;
}

// Serves failure messages and also the prismatic test, which compares colours as text.
// std::to_string gives six decimals, so smaller differences vanish.
std::string Text(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Remembers every cell the walk hands it: (i, j, x, y).
class RecordingShader : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;
  std::vector<std::array<int, 4>> visits;
  // Only records and leaves the cell alone, so the order of the list is the order of the walk: i
  // and j are the column and row in the page, x and y the place on the grid.
  void ApplyShading(AsciiCellProcedural& /*cell*/, AsciiData::Page& /*page*/, const CellGrid<int>& /*data*/,
                    int i, int j, int x, int y) override {
    visits.push_back({i, j, x, y});
  }
};

// Every bounded draw gives its upper bound less one; NextDouble gives one half.
class HighRandom : public engine::IRandom {
 public:
  [[nodiscard]] int Next() override { return 0; }
  [[nodiscard]] int Next(int maxExclusive) override { return maxExclusive - 1; }
  // An empty range gives the lower bound instead of a value below it: Next(1, 5) gives 4 and
  // Next(3, 3) gives 3.
  [[nodiscard]] int Next(int minInclusive, int maxExclusive) override {
    return maxExclusive > minInclusive ? maxExclusive - 1 : minInclusive;
  }
  [[nodiscard]] double NextDouble() override { return 0.5; }
  void NextBytes(std::span<std::uint8_t> /*buffer*/) override {}
};

class SpriteShadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = &engine::Clock::UseFake();
    engine::EngineRandom::ResetShared(7);
    // The prismatic shader keeps its time and target in static state. One test moves that time to
    // 1000, which would otherwise carry over into the next.
    AsciiSpritePPPrismatic::ResetShared();
    r_ = spritetest::MakeGrid(20, 8);
  }

  // Puts a sprite and then the shader on one new object, in that order, so the shader finds its
  // sprite there. The shader takes part from the next draw on, with no world frame needed. The
  // colour becomes the glyphs' foreground, which is the input the shader works on.
  template <class Shader>
  Shader* Make(const std::u16string& text, AsciiSprite** sprite = nullptr,
               const Color& color = {1, 1, 1, 1}) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Shaded");
    auto* s = go->AddComponent<AsciiSprite>();
    s->Load(text);
    s->colorOverride = color;
    if (sprite) *sprite = s;
    return go->AddComponent<Shader>();
  }

  [[nodiscard]] Color Fg(int x, int y) const { return r_->GetCell(x, y)->GetForeground(); }

  engine::FakeClock* clock_ = nullptr;
  AsciiRenderProcedural* r_ = nullptr;
};

// The walk goes column by column, and down the rows within each. For ab over cd drawn at (5, 2),
// that gives both cells of column 5, then both of column 6. Mirrored, x is 5 - i, so starting at
// the highest column still runs from left to right on the grid.
TEST_F(SpriteShadersTest, WalkVisitsDrawnCellsByFlipsAndIgnoresThePageOffset) {
  struct Case {
    const char* name;
    std::u16string text;
    bool flipX;
    int clipLeft;
    std::vector<std::array<int, 4>> visits;
  };
  const std::vector<Case> cases = {
      {"plain", u"ab\ncd", false, 0, {{0, 0, 5, 2}, {0, 1, 5, 3}, {1, 0, 6, 2}, {1, 1, 6, 3}}},
      {"mirrored: columns offsetX - i, highest first", u"ab", true, 0, {{1, 0, 4, 2}, {0, 0, 5, 2}}},
      {"page offset of 3 columns is not added", u"%% {x:3}\nab", false, 0, {{0, 0, 5, 2}, {1, 0, 6, 2}}},
      {"empty cells are skipped", u"a#b", false, 0, {{0, 0, 5, 2}, {2, 0, 7, 2}}},
      {"clipped cells are skipped", u"abc", false, 6, {{1, 0, 6, 2}, {2, 0, 7, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsciiSprite* sprite = nullptr;
    auto* shader = Make<RecordingShader>(c.text, &sprite);
    sprite->SetFlipX(c.flipX);
    // A left edge of 6 cuts off column 5, so the a of abc is never handed over; 0 cuts nothing.
    // The clip is popped again below so that it cannot narrow the next case.
    r_->PushClip({0, 0, c.clipLeft, 0}, false);
    sprite->Draw(*r_, 5, 2);
    r_->PopClip();
    EXPECT_EQ(shader->visits, c.visits);
  }
}

TEST_F(SpriteShadersTest, ShadersRunInJoiningOrderAndATogglePutsOneLast) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("Shaded");
  auto* sprite = go->AddComponent<AsciiSprite>();
  sprite->Load(u"a");
  auto* grey = go->AddComponent<AsciiSpritePPDesaturate>();
  auto* rainbow = go->AddComponent<AsciiSpritePPRainbow>();
  // No luminance gives the pure hue, and no velocity keeps it still, so column 0 stays exactly red
  // in each draw below.
  rainbow->luminance = 0;
  rainbow->velocity = 0;
  sprite->Draw(*r_, 0, 0);
  EXPECT_TRUE(Near(Fg(0, 0), ColorConstants::red)) << Text(Fg(0, 0));  // the rainbow ran last
  // Desaturate now works on the rainbow's red instead of being painted over by it, which gives 0.3
  // in each channel.
  grey->ToggleEventConnection();
  sprite->Draw(*r_, 0, 0);
  EXPECT_TRUE(Near(Fg(0, 0), {0.3f, 0.3f, 0.3f, 1})) << Text(Fg(0, 0));
  engine::World::Get().Destroy(grey);
  // The frame lets the pending Destroy finish, and its length of zero moves no other effect.
  engine::World::Get().Frame(0);
  sprite->Draw(*r_, 0, 0);
  EXPECT_TRUE(Near(Fg(0, 0), ColorConstants::red));  // a destroyed shader has left the event
}

TEST_F(SpriteShadersTest, DesaturateWeighsTheChannelsAndKeepsAlpha) {
  struct Case {
    Color in;
    Color out;
  };
  // Feeding one full channel at a time reads off the weights: 0.3 for red, 0.59 for green and 0.11
  // for blue. They add up to 1, so white would stay white. The half alpha in the second case comes
  // through unchanged.
  for (const Case& c : std::vector<Case>{{{1, 0, 0, 1}, {0.3f, 0.3f, 0.3f, 1}},
                                         {{0, 1, 0, 0.5f}, {0.59f, 0.59f, 0.59f, 0.5f}},
                                         {{0, 0, 1, 1}, {0.11f, 0.11f, 0.11f, 1}}}) {
    SCOPED_TRACE(Text(c.in));
    AsciiSprite* sprite = nullptr;
    Make<AsciiSpritePPDesaturate>(u"a", &sprite, c.in);
    sprite->Draw(*r_, 1, 1);
    EXPECT_TRUE(Near(Fg(1, 1), c.out)) << Text(Fg(1, 1));
  }
}

TEST_F(SpriteShadersTest, DisabledShaderChangesNothingAndShineOffStillTints) {
  AsciiSprite* sprite = nullptr;
  auto* grey = Make<AsciiSpritePPDesaturate>(u"a", &sprite, ColorConstants::red);
  grey->SetEnabled(false);
  sprite->Draw(*r_, 0, 0);
  EXPECT_TRUE(Near(Fg(0, 0), ColorConstants::red));

  auto* shiny = Make<AsciiSpritePPShiny>(u"a", &sprite, ColorConstants::red);
  shiny->tint = {0.5f, 1, 1, 0.5f};
  // This switches off only the shine, while the component stays enabled. The tint is still
  // multiplied in: red (1, 0, 0, 1) times (0.5, 1, 1, 0.5) gives (0.5, 0, 0, 0.5).
  shiny->SetEffectEnabled(false);
  sprite->Draw(*r_, 2, 0);
  EXPECT_TRUE(Near(Fg(2, 0), {0.5f, 0, 0, 0.5f})) << Text(Fg(2, 0));
}

TEST_F(SpriteShadersTest, RainbowHueByColumnAndLuminance) {
  struct Case {
    float luminance;
    int column;
    Color expected;
  };
  // Luminance runs from black at -1 through the pure hue at 0 to white at 1, so 0.5 is red halfway
  // to white. In the last case column 1 divided by twice the width of 2 is a quarter turn, or 90
  // degrees, which lies between yellow and green.
  const std::vector<Case> cases = {
      {-1, 0, {0, 0, 0, 1}},
      {1, 0, {1, 1, 1, 1}},
      {0.5f, 0, {1, 0.5f, 0.5f, 1}},
      {0, 1, {0.5f, 1, 0, 1}},  // a quarter of the way round: two page widths of a two-cell page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.luminance) + " column " + std::to_string(c.column));
    AsciiSprite* sprite = nullptr;
    auto* rainbow = Make<AsciiSpritePPRainbow>(u"ab", &sprite);
    rainbow->luminance = c.luminance;
    sprite->Draw(*r_, 4, 4);
    EXPECT_TRUE(Near(Fg(4 + c.column, 4), c.expected)) << Text(Fg(4 + c.column, 4));
  }
}

TEST_F(SpriteShadersTest, RainbowMovesWithFrameTimeWhileEnabled) {
  auto* rainbow = Make<AsciiSpritePPRainbow>(u"a");
  engine::World::Get().Frame(0.5f);
  // Half a second moves the time by -0.2, so it runs backwards at 0.4 a second. No draw is
  // involved: the frame alone moves it, and only while the shader is enabled.
  EXPECT_FLOAT_EQ(rainbow->elapsedTime, -0.2f);
  rainbow->SetEnabled(false);
  engine::World::Get().Frame(0.5f);
  EXPECT_FLOAT_EQ(rainbow->elapsedTime, -0.2f);
}

TEST_F(SpriteShadersTest, PrismaticTintIsExactAndUntintedSpritesShareTheirTarget) {
  AsciiSprite* tinted = nullptr;
  Make<AsciiSpritePPPrismatic>(u"a", &tinted)->tint = ColorConstants::green;
  AsciiSprite* first = nullptr;
  AsciiSprite* second = nullptr;
  auto* a = Make<AsciiSpritePPPrismatic>(u"a", &first);
  auto* b = Make<AsciiSpritePPPrismatic>(u"a", &second);

  std::vector<std::string> seen;
  for (int frame = 0; frame < 30; ++frame) {
    // Real time is set before the frame so that the update already sees it. Both clocks advance by
    // 0.25 s a step, which takes the loop to 7.25 s.
    clock_->SetRealtime(0.25 * frame);
    engine::World::Get().Frame(0.25f);
    tinted->Draw(*r_, 0, 0);
    first->Draw(*r_, 2, 0);
    second->Draw(*r_, 4, 0);
    ASSERT_TRUE(ColorConstants::Equal(Fg(0, 0), ColorConstants::green));
    // The two sprites have separate shaders, so equal colours in every frame can only come from
    // the state they share.
    ASSERT_TRUE(Near(Fg(2, 0), Fg(4, 0), 1e-6f)) << frame;
    seen.push_back(Text(a->currentColor));
  }
  EXPECT_TRUE(Near(a->currentColor, b->currentColor, 1e-6f));
  // A new target every second of real time: the colour keeps changing.
  EXPECT_NE(seen[5], seen[15]);
  // The samples are 10 frames or 2.5 s apart, so the target has changed at least twice between
  // them.
  EXPECT_NE(seen[15], seen[25]);
}

TEST_F(SpriteShadersTest, PrismaticSkipsPeriodsWithoutHangingOnATinyPeriod) {
  auto* p = Make<AsciiSpritePPPrismatic>(u"a");
  // Near 1000 neighbouring floats are about 6.1e-5 apart, so adding a period of 2e-5 to 1000
  // rounds back to 1000. Catching up by repeated addition would never get past it.
  AsciiSpritePPPrismatic::lastTime = 1000;
  p->period = 2e-5f;  // under half the float step of a time near 1000, yet above a quarter
  clock_->SetRealtime(1000.0001);
  // The main point is that this call returns at all; the check below adds that the shared time has
  // not gone backwards.
  engine::World::Get().Frame(0.1f);
  EXPECT_GE(AsciiSpritePPPrismatic::lastTime, 1000.0f);
}

TEST_F(SpriteShadersTest, ShineWhereTheSecondSineIsNegativeLeavesOnlyTheDarkBands) {
  struct Case {
    float t;
    bool shines;
  };
  for (const Case& c : std::vector<Case>{{-1, false}, {1.5707964f, true}}) {
    SCOPED_TRACE(c.t);
    AsciiSprite* sprite = nullptr;
    auto* shiny = Make<AsciiSpritePPShiny>(u"a", &sprite);
    // The time is set by hand and no frame runs before the draw, so the shader uses exactly this
    // value.
    shiny->elapsedTime = c.t;
    sprite->Draw(*r_, 3, 3);
    // One cell: band = (sin(0.5 t) + 1) / 2, dark = white darkened by it.
    const float band = (std::sin(0.5f * c.t) + 1) * 0.5f;
    // At t = -1 the band is about 0.26 and dark about 0.83; at a quarter turn they are about 0.85
    // and 0.45. The shining case must be clearly brighter than its dark value, while the other
    // must equal it in all four channels, alpha included.
    const float dark = 1 + (0.35f - 1) * band;
    if (c.shines) {
      EXPECT_GT(Fg(3, 3).r, dark + 0.05f);
    } else {
      EXPECT_TRUE(Near(Fg(3, 3), {dark, dark, dark, dark})) << Text(Fg(3, 3));
    }
  }
}

TEST_F(SpriteShadersTest, FringeColoursOfWhite) {
  const auto [blue, red] = AsciiSpritePPGlitched::GetFringeColorsDotProduct(ColorConstants::white);
  EXPECT_TRUE(Near(blue, {1, 0.568f, 0.468f, 1})) << Text(blue);
  EXPECT_TRUE(Near(red, {0.624f, 1, 1, 1})) << Text(red);
}

// The sprite is drawn at (5, 3) over a field of #, so any cell not stamped stays visible. The
// shifted copy lands one column to the right and leaves the first a showing. The fringes lie one
// cell up and right, and one cell down and left.
TEST_F(SpriteShadersTest, GlitchStampsTheRecordedCellsByMode) {
  using Mode = AsciiSpritePPGlitched::GlitchMode;
  struct Case {
    const char* name;
    Mode mode;
    int offsetX;
    std::vector<std::string> rows;  // rows 2 to 4, columns 3 to 8
  };
  const std::vector<Case> cases = {
      {"in place", Mode::None, 0, {"######", "##ab##", "######"}},
      {"shifted copy", Mode::OffsetSprite, 1, {"######", "##aab#", "######"}},
      {"two fringes", Mode::SplitColor, 0, {"###ab#", "##ab##", "#ab###"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r_->Clear();
    for (int y = 2; y <= 4; ++y) {
      for (int x = 3; x <= 8; ++x) r_->SetCell(x, y, '#');
    }
    AsciiSprite* sprite = nullptr;
    auto* glitch =
        Make<AsciiSpritePPGlitched>(u"%% {colors:[{fg:#FF0000,x:0},{fg:#0000FF,x:1}]}\nab", &sprite);
    // Replaces the generator seeded from the clock, so that the draws are the same in each run. No
    // world frame runs here either, so the mode set by hand stays in force.
    glitch->random = std::make_unique<HighRandom>();
    glitch->glitchMode = c.mode;
    glitch->cellOffsetX = c.offsetX;
    glitch->splitColorBlue = ColorConstants::cyan;
    glitch->splitColorRed = ColorConstants::yellow;
    sprite->Draw(*r_, 5, 3);
    for (int y = 2; y <= 4; ++y) EXPECT_EQ(GridRow(*r_, y, 3, 8), c.rows[static_cast<size_t>(y - 2)]) << y;
    // Every stamp takes the foreground of the last cell visited.
    EXPECT_TRUE(ColorConstants::Equal(Fg(5 + c.offsetX, 3), ColorConstants::blue));
    if (c.mode == Mode::SplitColor) {
      // The blue fringe is the one up and right, the red one down and left. Cyan and yellow stand
      // in for the computed fringe colours so that the two cannot be confused with the sprite's
      // own red and blue.
      EXPECT_TRUE(ColorConstants::Equal(Fg(6, 2), ColorConstants::cyan));
      EXPECT_TRUE(ColorConstants::Equal(Fg(4, 4), ColorConstants::yellow));
    }
  }
}

TEST_F(SpriteShadersTest, GlitchInDesyncKeepsStampingTheFrameRecordedBefore) {
  AsciiSprite* sprite = nullptr;
  auto* glitch = Make<AsciiSpritePPGlitched>(u"ab\n%%\ncd", &sprite);
  glitch->random = std::make_unique<HighRandom>();
  // This draw in the starting mode records ab, and the desync draws below depend on it.
  sprite->Draw(*r_, 0, 0);
  glitch->glitchMode = AsciiSpritePPGlitched::GlitchMode::DesyncAnim;
  sprite->SetFrameIndex(1);
  for (int frame = 0; frame < 2; ++frame) {
    // Clearing the grid proves that ab is stamped again each time and is not left over. The sprite
    // itself is on cd by now, and two passes show that drawing in this mode does not refresh the
    // record.
    r_->Clear();
    sprite->Draw(*r_, 0, 0);
    EXPECT_EQ(GridRow(*r_, 0, 0, 1), "ab");
  }
}

TEST_F(SpriteShadersTest, GlitchModeChangesOnRealTimeAndOffsetsAreNeverBothZero) {
  auto* glitch = Make<AsciiSpritePPGlitched>(u"a");
  glitch->random = std::make_unique<HighRandom>();
  // The frames add up to only 0.2 s, so it is the real time of 0.5, not frame time, that brings
  // the change; 0.4 is still too early.
  clock_->SetRealtime(0.4);
  engine::World::Get().Frame(0.1f);
  EXPECT_EQ(glitch->glitchMode, AsciiSpritePPGlitched::GlitchMode::None);
  clock_->SetRealtime(0.5);
  engine::World::Get().Frame(0.1f);
  EXPECT_EQ(glitch->glitchMode, AsciiSpritePPGlitched::GlitchMode::OffsetCells);  // 1 to 4, the highest
  EXPECT_FLOAT_EQ(glitch->lastRealtime, 0.5f);

  glitch->glitchMode = AsciiSpritePPGlitched::GlitchMode::OffsetSprite;
  // Real time stands still at 0.5, so this frame keeps the mode and only draws new offsets.
  // HighRandom makes each the highest possible, 1.
  engine::World::Get().Frame(0.1f);
  EXPECT_TRUE(glitch->offset);
  EXPECT_EQ(glitch->cellOffsetX, 1);
  EXPECT_EQ(glitch->cellOffsetY, 1);
}

TEST_F(SpriteShadersTest, GlitchRandomComesFromTheClock) {
  clock_->SetRealtime(12.345);
  auto* a = Make<AsciiSpritePPGlitched>(u"a");
  auto* b = Make<AsciiSpritePPGlitched>(u"a");
  clock_->SetRealtime(99.0);
  auto* c = Make<AsciiSpritePPGlitched>(u"a");
  // The clock already stands at 99 when the first numbers are drawn, yet a and b agree and c
  // differs. The seed is therefore taken when the shader is created, not at its first use. Each
  // generator is asked for its first number, as later ones would not be comparable.
  const int first = a->random->Next();
  EXPECT_EQ(first, b->random->Next());
  EXPECT_NE(first, c->random->Next());
}

}  // namespace
}  // namespace glyphrun
