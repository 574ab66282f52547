// Sprites drawn from geometry: the line's glyphs, dissolve and thickness, the aura's dots,
// the growing ring and its animation, and the orbit's projection and passes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Math.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiLineSprite.h"
#include "render/sprites/AuraCircleSprite.h"
#include "render/sprites/GrowingRingAnimator.h"
#include "render/sprites/GrowingRingSprite.h"
#include "render/sprites/VavorIzazOrbit.h"
#include "script/expose/RWScriptableObject.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

using engine::Vector2;
using spritetest::GridRow;

// Repeats whole strings, not single characters, because GridRow prints some cells as a code in
// braces: the one glyph "{28}" takes four characters of the expected text. An n of 0 or less gives
// the empty string.
std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The tests draw straight into a 20 by 8 grid and read it back as text with GridRow, whose column
// bounds are both inclusive. The fake clock makes time-driven looks repeatable, as time stands
// still unless a test moves it.
class EffectSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = &engine::Clock::UseFake();
    r_ = spritetest::MakeGrid(20, 8);
  }

  template <class S>
  S* Make(const char* name = "Effect") {
    // Every call makes a new game object, so a loop over cases starts with a component in its
    // default state and settings of an earlier case can't leak in.
    return engine::World::Get().CreateGameObject(name)->AddComponent<S>();
  }
  [[nodiscard]] bool Blank() const {
    for (int y = 0; y < r_->height; ++y) {
      // Only glyphs are compared, so a cell that kept nothing but a background colour still counts
      // as blank.
      if (GridRow(*r_, y) != std::string(static_cast<size_t>(r_->width), ' ')) return false;
    }
    return true;
  }

  engine::FakeClock* clock_ = nullptr;
  AsciiRenderProcedural* r_ = nullptr;
};

TEST_F(EffectSpritesTest, LineGlyphsFollowTheHeightInTheCell) {
  struct Case {
    Vector2 start;
    Vector2 end;
    int offsetX;
    int offsetY;
    int row;
    int x0;
    std::string cells;  // twelve columns from x0
  };
  // The line runs from x 0 to 10 but fills ten columns, as the column of the far end is left out.
  // In the first case offset 5 puts the glyphs in columns 5 to 14, and the expected text starts at
  // column 4 to show a blank on both sides. The glyph follows the fraction of y: 0 gives {28}, 0.5
  // a dash and 0.9 an underscore.
  const std::vector<Case> cases = {
      {{0, 0}, {10, 0}, 5, 3, 3, 4, " " + Times("{28}", 10) + " "},  // the macron: v 0, flat
      {{0, 0.9f}, {10, 0.9f}, 0, 0, 0, 0, Times("_", 10) + "  "},
      {{0, 0.5f}, {10, 0.5f}, 0, 0, 0, 0, Times("-", 10) + "  "},
      {{10, 0.5f}, {0, 0.5f}, 0, 0, 0, 0, Times("-", 10) + "  "},  // either end may come first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    r_->Clear();
    auto* line = Make<AsciiLineSprite>();
    line->start = c.start;
    line->end = c.end;
    line->Draw(*r_, c.offsetX, c.offsetY);
    EXPECT_EQ(GridRow(*r_, c.row, c.x0, c.x0 + 11), c.cells);
  }
}

TEST_F(EffectSpritesTest, ShortVerticalAndFullyDissolvedLinesDrawNothing) {
  struct Case {
    Vector2 start;
    Vector2 end;
    float dissolve;
  };
  // In turn: no width at all, a width of a single column, and a wide line with dissolve 1. With
  // the offset of 1 the last would fill row 2 inside the grid, so its blank result comes from the
  // dissolve and not from clipping.
  for (const Case& c : std::vector<Case>{{{2, 0}, {2, 8}, 0}, {{0, 0}, {1, 5}, 0}, {{0, 1}, {15, 1}, 1}}) {
    r_->Clear();
    auto* line = Make<AsciiLineSprite>();
    line->start = c.start;
    line->end = c.end;
    line->dissolve = c.dissolve;
    line->Draw(*r_, 1, 1);
    EXPECT_TRUE(Blank());
  }
}

TEST_F(EffectSpritesTest, HalfDissolvedLineLeavesOutTheSameSamplesEveryFrame) {
  auto* line = Make<AsciiLineSprite>();
  line->start = {0, 0};
  line->end = {19, 0};
  line->dissolve = 0.5f;
  line->Draw(*r_, 0, 2);
  const std::string first = GridRow(*r_, 2);
  // Clearing first matters: leftovers of the first draw would fill the gaps and hide a pattern
  // that had changed.
  r_->Clear();
  line->Draw(*r_, 0, 2);
  EXPECT_EQ(GridRow(*r_, 2), first);
  EXPECT_NE(first.find(' '), std::string::npos);
  EXPECT_NE(first.find("{28}"), std::string::npos);
}

TEST_F(EffectSpritesTest, ThickLineIsTwoLinesHalfARowEitherSide) {
  auto* line = Make<AsciiLineSprite>();
  line->start = {0, 1};
  line->end = {10, 1};
  // A plain line at y 1 would lie in row 3. Thickness 1 moves the two lines to y 0.5 and 1.5,
  // which with offset 2 are rows 2 and 3, each at half height and therefore drawn as dashes.
  line->thickness = 1;
  line->Draw(*r_, 0, 2);
  EXPECT_EQ(GridRow(*r_, 2, 0, 10), Times("-", 10) + " ");
  EXPECT_EQ(GridRow(*r_, 3, 0, 10), Times("-", 10) + " ");
  EXPECT_EQ(GridRow(*r_, 4, 0, 10), Times(" ", 11));
}

TEST_F(EffectSpritesTest, LineColourAndDebugBackground) {
  auto* line = Make<AsciiLineSprite>();
  line->start = {0, 0};
  line->end = {5, 0};
  line->colorOverride = ColorConstants::yellow;
  line->debugBG = true;
  // The factor 0.5 scales all four channels of the red that is passed in, alpha included, which
  // gives (0.5, 0, 0, 0.5).
  line->Draw(*r_, 0, 0, 0.5f, ColorConstants::red);
  const AsciiCellProcedural* cell = r_->GetCell(2, 0);
  EXPECT_TRUE(ColorConstants::Equal(cell->GetForeground(), {0.5f, 0, 0, 0.5f}));
  EXPECT_TRUE(ColorConstants::Equal(cell->GetBackground(), ColorConstants::darkGrey));
}

TEST_F(EffectSpritesTest, LinesFarOutsideTheGridEndQuickly) {
  auto* line = Make<AsciiLineSprite>();
  line->start = {-1e6f, 0};
  line->end = {1e6f, 0};
  // Some samples are left out at 0.3, but the 20 visible columns must still show at least one of
  // the two million the line spans.
  line->dissolve = 0.3f;
  line->Draw(*r_, 0, 1);
  EXPECT_NE(GridRow(*r_, 1), std::string(20, ' '));
  // Near 1e9 neighbouring floats are 64 apart, so x + 1 rounds back to x and a loop that counts on
  // it would hang the test instead of failing it.
  line->start = {-1e9f, 0};  // past 2^24 a step of one no longer moves
  line->end = {1e9f, 0};
  EXPECT_NO_THROW(line->Draw(*r_, 0, 1));
  line->start = {1e30f, 0};
  // Every ordered comparison with NaN is false and 1e30 fits no int, so neither end can be used as
  // a loop bound unchecked.
  line->end = {std::nanf(""), 0};
  EXPECT_NO_THROW(line->Draw(*r_, 0, 1));
}

TEST_F(EffectSpritesTest, ScriptsReadAndWriteTheLineEndsAsNumbers) {
  auto* line = Make<AsciiLineSprite>();
  auto object = Runeweave::MakeRef<Runeweave::RuneweaveObject>();
  // Binding ties the script object's fields to the component: each Set below is checked on the
  // line itself, and Get reads the number back from the same object.
  RWScriptableObject::Bind(*line, *object);
  object->Set(u"startX", Runeweave::Value(3));  // an integer is converted
  object->Set(u"startY", Runeweave::Value(0.5f));
  object->Set(u"endX", Runeweave::Value(12));
  object->Set(u"endY", Runeweave::Value(-1.25f));
  EXPECT_EQ(line->start, (Vector2{3, 0.5f}));
  EXPECT_EQ(line->end, (Vector2{12, -1.25f}));
  EXPECT_FLOAT_EQ(Runeweave::Types::DataTypes::ToFloat(object->Get(u"endY")), -1.25f);
  try {
    object->Set(u"endX", Runeweave::Value(u"far"));
    // Reached only when Set returns normally; the expected path is the exception, with its exact
    // message.
    ADD_FAILURE() << "a text was taken as a number";
  } catch (const Runeweave::RuneweaveRuntimeException& e) {
    EXPECT_EQ(e.Message(), u"Unable to cast \"far\" as a float.");
  }
  // The failed conversion must happen before the store, so the 12 written earlier is still there.
  EXPECT_FLOAT_EQ(line->end.x, 12);
}

TEST_F(EffectSpritesTest, TwoAuraPointsInOneCellMakeAColon) {
  // At real time 0 a ring of radius 1 sampled at -1, 0, 1 and turned a quarter: the outer two
  // samples land in one cell, the first in its upper half and the last in its lower half.
  auto* aura = Make<AuraCircleSprite>();
  // The middle sample lies one unit off the centre, so after the quarter turn it lands in column 9
  // and gives the lone "'". The outer two share column 10, where the second mark must join the
  // first as a colon rather than replace it. Amplitude 0 leaves the ring undistorted.
  aura->radius = 1;
  aura->walkX = 1;
  aura->funcAmplitude = 0;
  aura->angle = 90;
  aura->colorOverride = ColorConstants::cyan;
  aura->Draw(*r_, 10, 4);
  EXPECT_EQ(GridRow(*r_, 4, 9, 10), "':");
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(10, 4)->GetForeground(), ColorConstants::cyan));

  // Both values are zeroed so that no step is left; a walk that adds zero would never reach its
  // end.
  aura->walkX = 0;
  aura->minWalk = 0;
  EXPECT_NO_THROW(aura->Draw(*r_, 10, 4));  // no step: nothing to walk
}

TEST_F(EffectSpritesTest, GrowingRingShadesItsEdgeInGreyUnlessFlashesAreOn) {
  ScopedPreferences preferences;
  AdditionalSettings::SetIsScreenFlash(false);
  auto* ring = Make<GrowingRingSprite>();
  ring->radius = 3;
  ring->thickness = 2;
  ring->scaleY = 1;
  ring->Draw(*r_, 10, 4);
  EXPECT_TRUE(Blank());  // the first frame after enabling
  engine::World::Get().Frame(0.1f);
  ring->Draw(*r_, 10, 4);
  // The centre is column 10. Columns 8 and 12, at distance 2, get the full block {219}; columns 7
  // and 13, at distance 3, the lighter {178}. Anything nearer or farther stays blank.
  EXPECT_EQ(GridRow(*r_, 4, 6, 14), " {178}{219}   {219}{178} ");
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(13, 4)->GetForeground(), ColorConstants::grey));

  AdditionalSettings::SetIsScreenFlash(true);
  // No frame runs in between, so the flash setting has to be read at each draw and not stored when
  // the ring is enabled.
  ring->Draw(*r_, 10, 4);
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(13, 4)->GetForeground(), ColorConstants::white));

  // Without clearing, the cells of the larger ring would still be there and Blank would fail.
  r_->Clear();
  ring->radius = 0.2f;
  ring->Draw(*r_, 10, 4);
  EXPECT_TRUE(Blank());
}

TEST_F(EffectSpritesTest, RingAnimationRunsAtTheSpeedTheRingGivesIt) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("Ring");
  auto* ring = go->AddComponent<GrowingRingSprite>();
  ring->animatorSpeed = 2;
  auto* animator = go->AddComponent<GrowingRingAnimator>();
  // Each key holds time, radius and thickness. Speed 2 turns a frame of 0.25 into 0.5, halfway
  // between the keys: radius 2 and thickness 1.5.
  animator->keys = {{0, 0, 1}, {1, 4, 2}};
  engine::World::Get().Frame(0.25f);
  EXPECT_FLOAT_EQ(animator->speed, 2);
  EXPECT_FLOAT_EQ(ring->radius, 2);
  EXPECT_FLOAT_EQ(ring->thickness, 1.5f);
  // Five frames in all give 5 * 0.25 * 2 = 2.5, well past the last key at 1.
  for (int frame = 0; frame < 4; ++frame) engine::World::Get().Frame(0.25f);
  EXPECT_FLOAT_EQ(ring->radius, 4);  // holds at the last key
}

TEST_F(EffectSpritesTest, OrbitProjectionUsesTheFieldOfViewAsRadians) {
  auto* orbit = Make<VavorIzazOrbit>();
  // In degrees the tangent of 20 would be about 0.364; the figure's size on screen rests on the
  // radian value, so a conversion to degrees would change every projected point.
  EXPECT_NEAR(1.0f / orbit->ProjectionScale(), 2.237f, 1e-3f);  // tan of 20 radians

  // The animated angles must be off, or the disk would not stay at the 0 set here and the point
  // would leave the axis the formula assumes.
  orbit->animateDiskAngle = false;
  orbit->animateRollAngle = false;
  orbit->diskAngle = 0;
  orbit->Draw(*r_, 10, 4);
  ASSERT_EQ(orbit->points2D.size(), 10u);
  // Point 2 lies 72 degrees round: depth 10 cos 72, across 10 sin 72.
  const float theta = 2 * engine::Mathf::PI * 2 / 10;
  // With theta at 72 degrees this is 9.511 / (2.237 * (3.090 + 11)), about 0.302. The 11 is the
  // camera's distance, added to the depth before the division.
  const float expected = 10 * std::sin(theta) / (2.2371609f * (10 * std::cos(theta) + 11));
  ASSERT_TRUE(orbit->points2D[2].has_value());
  EXPECT_NEAR(orbit->points2D[2]->y, expected, 1e-4f);
  EXPECT_NEAR(orbit->points2D[2]->x, 0, 1e-6f);
}

TEST_F(EffectSpritesTest, OrbitNearPointsCoverTheFigureAndPointsBehindTheCameraVanish) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("Orbit");
  auto* orbit = go->AddComponent<VavorIzazOrbit>();
  orbit->radius = 1;  // every point projects into the figure's cell
  auto* dude = engine::World::Get().CreateGameObject("Dude")->AddComponent<AsciiSprite>();
  dude->Load(u"FF");
  // The orbit draws this figure itself, as nothing here calls Draw on it. Its two letters take
  // columns 10 and 11; the points cover only column 10, so the second F must survive.
  orbit->dudeInCenter = engine::Handle<AsciiSprite>(dude);
  // One colour for several points: the list may be shorter than the number of points.
  orbit->pointColors = {ColorConstants::red};
  orbit->Draw(*r_, 10, 4);
  EXPECT_EQ(r_->GetCell(10, 4)->GetValue(), orbit->soulStoneSymbol);
  EXPECT_EQ(orbit->soulStoneSymbol, 2);
  EXPECT_EQ(GridRow(*r_, 4, 11, 11), "F");

  orbit->cameraDistance = -15;  // the camera inside the orbit: the far side has no position
  EXPECT_NO_THROW(orbit->Draw(*r_, 10, 4));
  int without = 0;
  for (const auto& p : orbit->points2D) without += p.has_value() ? 0 : 1;
  EXPECT_GT(without, 0);

  r_->Clear();
  // Draw is called directly, so the orbit itself has to check that its object is active. The
  // figure is on another, still active object and must vanish with it.
  go->SetActive(false);
  orbit->Draw(*r_, 10, 4);
  EXPECT_TRUE(Blank());
}

}  // namespace
}  // namespace glyphrun
