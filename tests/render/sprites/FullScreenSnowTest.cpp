// The snow sprite: wrapping and dropping at the grid's edges, speed re-rolls, the layer's
// particle count, the draw colours and the layers read from a template.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/FullScreenSnow.h"

namespace glyphrun {
namespace {

using Layer = FullScreenSnow::Layer;

// Layers are tested mostly on their own: Update moves particles and notices changed speed ranges,
// while Draw wraps, drops or adds them and then paints. The fixed random seed makes re-rolled
// values the same on every run.
class FullScreenSnowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineRandom::ResetShared(77);
    r_ = spritetest::MakeGrid(20, 10);
  }
  // A layer holding exactly these particles, its symbol and speeds already seen once.
  static Layer MakeLayer(std::vector<engine::Vector4> particles, bool simulating = true) {
    Layer layer;
    layer.symbol = u"*";
    // The count matches the list, so a draw neither adds nor drops particles unless a test changes
    // it.
    layer.particleCount = static_cast<int>(particles.size());
    // Must come before the particles are put in: a layer re-rolls speeds when its ranges differ
    // from the ones last seen, and doing that with the list filled would overwrite the speeds a
    // test has chosen.
    layer.Update(0);
    layer.particles = std::move(particles);
    layer.SetSimulating(simulating);
    return layer;
  }

  AsciiRenderProcedural* r_ = nullptr;
};

TEST_F(FullScreenSnowTest, AParticleAtTheFarEdgeIsDrawnButOnePastItWraps) {
  // A particle is x, y, horizontal speed and vertical speed. 20.4 rounds to 20, which is still
  // accepted although the grid's last column is 19.
  Layer layer = MakeLayer({{20.4f, 5, -2, 0.5f}});
  layer.Draw(*r_, 0, 0);
  ASSERT_EQ(layer.particles.size(), 1u);
  EXPECT_FLOAT_EQ(layer.particles[0].x, 20.4f);
  EXPECT_FLOAT_EQ(layer.particles[0].y, 5);

  // 20.6 rounds to 21, past the edge, so the width of 20 is taken off and 0.6 is left. The other
  // axis is drawn anew between 0 and 11, the height plus one, so that flakes don't return on the
  // same row.
  layer.particles[0] = {20.6f, 5, 0, 0};
  layer.Draw(*r_, 0, 0);
  ASSERT_EQ(layer.particles.size(), 1u);
  const engine::Vector4 p = layer.particles[0];
  EXPECT_NEAR(p.x, 0.6f, 1e-5f);
  EXPECT_GE(p.y, 0);
  EXPECT_LE(p.y, 11);
  EXPECT_NE(p.y, 5);
  EXPECT_FLOAT_EQ(p.z, -2);  // new speeds from the ranges
  EXPECT_FLOAT_EQ(p.w, 0.5f);
}

TEST_F(FullScreenSnowTest, WrapsEachEdgeFromTheOldRoundedPosition) {
  struct Case {
    engine::Vector4 start;
    float wantX;  // ANY where the axis is re-rolled
    float wantY;
    float minY;
    float maxY;
  };
  // NaN can't be a real expected position, and as it never equals itself it has to be tested with
  // isnan below.
  const float ANY = std::numeric_limits<float>::quiet_NaN();
  // The edge tests use the rounded position: -0.6 rounds to -1 and gains the full width or height.
  // In the last case the left edge gives a new y in 0 to 11; the vertical test still sees the old
  // -1 and adds 10, hence the range 10 to 21.
  const std::vector<Case> cases = {
      {{-0.6f, 4, 0, 0}, 19.4f, ANY, 0, 11},
      {{5, -0.6f, 0, 0}, ANY, 9.4f, 0, 11},
      {{5, 10.6f, 0, 0}, ANY, 0.6f, 0, 11},
      // Off two edges: the vertical test comes last, re-rolls x and moves the new y down.
      {{-0.6f, -0.6f, 0, 0}, ANY, ANY, 10, 21},
  };
  for (const Case& c : cases) {
    Layer layer = MakeLayer({c.start});
    layer.Draw(*r_, 0, 0);
    ASSERT_EQ(layer.particles.size(), 1u);
    const engine::Vector4 p = layer.particles[0];
    if (!std::isnan(c.wantX)) {
      EXPECT_NEAR(p.x, c.wantX, 1e-5f);
    }
    if (!std::isnan(c.wantY)) {
      EXPECT_NEAR(p.y, c.wantY, 1e-5f);
    }
    EXPECT_TRUE(p.x >= 0 && p.x <= 21 && p.y >= c.minY && p.y <= c.maxY) << p.x << "," << p.y;
  }
}

TEST_F(FullScreenSnowTest, WithoutSimulationLeaversAreDroppedAndNoneAdded) {
  Layer layer = MakeLayer({{2, 2, 0, 0}, {25, 2, 0, 0}, {3, 3, 0, 0}}, false);
  // The count is above the list's size on purpose: with simulation off the gap must stay open.
  // Only the particle at x 25 leaves, and the others keep their order.
  layer.particleCount = 6;
  layer.Draw(*r_, 0, 0);
  ASSERT_EQ(layer.particles.size(), 2u);
  EXPECT_FLOAT_EQ(layer.particles[0].x, 2);
  EXPECT_FLOAT_EQ(layer.particles[1].x, 3);
}

TEST_F(FullScreenSnowTest, ChangingASpeedRangeRerollsEveryParticleOnce) {
  Layer layer = MakeLayer({{2, 2, -2, 0.5f}, {3, 3, -2, 0.5f}});
  layer.velMinX = -5;
  layer.velMaxX = -3;
  // A step of no time shows the re-roll alone, as no position changes.
  layer.Update(0);
  for (const auto& p : layer.particles) {
    EXPECT_GE(p.z, -5);
    EXPECT_LE(p.z, -3);
    EXPECT_FLOAT_EQ(p.w, 0.5f);  // the vertical range did not change
  }
  // A speed outside the range serves as a marker: if Update re-rolled again without a change of
  // range, the 100 would be lost.
  layer.particles[0].z = 100;
  layer.Update(0.5f);
  EXPECT_FLOAT_EQ(layer.particles[0].z, 100);
  // 2 + 100 * 0.5 = 52 lies far off the grid, as Update only moves particles and leaves wrapping
  // to Draw.
  EXPECT_FLOAT_EQ(layer.particles[0].x, 52);
  EXPECT_FLOAT_EQ(layer.particles[0].y, 2.25f);
}

TEST_F(FullScreenSnowTest, TheCountIsReachedAtTheNextDrawByAddingOrDroppingTheOldest) {
  std::vector<engine::Vector4> start;
  // Each particle's x is its index and its speed is 0, so x later tells which ones are left.
  for (int i = 0; i < 10; ++i) start.emplace_back(static_cast<float>(i), 1, 0, 0);
  Layer layer = MakeLayer(start);
  layer.particleCount = 15;
  layer.Draw(*r_, 0, 0);
  ASSERT_EQ(layer.particles.size(), 15u);
  // New particles go to the end, and their places range up to one past the grid's width and
  // height.
  for (size_t i = 10; i < 15; ++i) {
    EXPECT_TRUE(layer.particles[i].x >= 0 && layer.particles[i].x <= 21);
    EXPECT_TRUE(layer.particles[i].y >= 0 && layer.particles[i].y <= 11);
  }
  layer.particles.resize(10);
  layer.particleCount = 5;
  layer.Draw(*r_, 0, 0);
  ASSERT_EQ(layer.particles.size(), 5u);
  // The first five, x 0 to 4, are removed from the front, so the list runs from oldest to newest.
  EXPECT_FLOAT_EQ(layer.particles[0].x, 5);
}

TEST_F(FullScreenSnowTest, EveryDrawVariantPutsTheLayersAtTheNegatedPivotInItsColour) {
  auto* snow = engine::World::Get().CreateGameObject("Snow")->AddComponent<FullScreenSnow>();
  // The particle at (5, 5) shows up at (5 - 2, 5 - 1) = (3, 4). The position 9, 9 given to each
  // draw has no effect, as snow belongs to the screen and not to a place.
  snow->pivotX = 2;
  snow->pivotY = 1;
  const engine::Color blue(0, 0, 1, 1);
  const engine::Color red(1, 0, 0, 1);
  Layer layer = MakeLayer({{5, 5, 0, 0}});
  layer.color = engine::Color(0.5f, 1, 1, 1);
  snow->layers.push_back(layer);
  struct Case {
    const char* name;
    std::function<void()> draw;
    engine::Color want;
  };
  // The layer colour (0.5, 1, 1, 1) is multiplied by the factor, alpha too, and by the tint if
  // there is one; a foreground override replaces it altogether. The background passed in the last
  // case is not painted.
  const std::vector<Case> cases = {
      {"plain", [&] { snow->Draw(*r_, 9, 9); }, {0.5f, 1, 1, 1}},
      {"multiplied", [&] { snow->Draw(*r_, 9, 9, 0.5f); }, {0.25f, 0.5f, 0.5f, 0.5f}},
      {"tinted", [&] { snow->Draw(*r_, 9, 9, 0.5f, red); }, {0.25f, 0, 0, 0.5f}},
      {"foreground", [&] { snow->Draw(*r_, 9, 9, blue); }, blue},
      {"both overrides", [&] { snow->Draw(*r_, 9, 9, blue, red); }, blue},
  };
  const engine::Color background(0, 0.2f, 0, 1);
  for (const Case& c : cases) {
    // Resetting the cell keeps the glyph or colour of the case before from passing for this one's
    // result.
    r_->GetCell(3, 4)->SetValue(0, engine::Color(1, 1, 1, 1), background);
    c.draw();
    const AsciiCellProcedural* cell = r_->GetCell(3, 4);
    EXPECT_EQ(cell->GetValue(), SpecialSymbols::Map(u'*')) << c.name;
    EXPECT_TRUE(ColorConstants::Equal(cell->GetForeground(), c.want)) << c.name;
    EXPECT_TRUE(ColorConstants::Equal(cell->GetBackground(), background)) << c.name;
  }
}

TEST_F(FullScreenSnowTest, LayersComeFromTheTemplateAndFollowTheSpriteEachFrame) {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  auto fields = engine::TemplateFields::Parse(
      u"{simulating:false,layers:[{symbol:*,particleCount:3,velMinX:1,velMaxX:1,velMinY:0,velMaxY:0,"
      u"color:#FF0000},{particleCount:4}]}");
  ASSERT_TRUE(fields.has_value());
  auto* snow = engine::World::Get().CreateGameObject("Snow")->AddComponent<FullScreenSnow>();
  snow->ReadFields(*fields);
  ASSERT_EQ(snow->layers.size(), 2u);
  EXPECT_EQ(snow->layers[0].particleCount, 3);
  EXPECT_TRUE(ColorConstants::Equal(snow->layers[0].color, engine::Color(1, 0, 0, 1)));
  // The second layer names no symbol and keeps the default, a middle dot.
  EXPECT_EQ(snow->layers[1].symbol, u"\u00b7");
  // The frame carries the sprite's simulating flag to its layers and maps each symbol to its
  // glyph; before it the layers don't yet follow the template's setting.
  engine::World::Get().Frame(0.5f);
  EXPECT_FALSE(snow->layers[0].simulating());
  EXPECT_EQ(snow->layers[0]._symbol, SpecialSymbols::Map(u'*'));
  snow->Draw(*r_, 0, 0);
  EXPECT_TRUE(snow->layers[0].particles.empty());  // nothing is added while not simulating

  snow->simulating = true;
  // Setting the flag on the sprite isn't enough: the layers see it in the next frame, and the draw
  // after that fills them up to their counts.
  engine::World::Get().Frame(0.5f);
  snow->Draw(*r_, 0, 0);
  EXPECT_EQ(snow->layers[0].particles.size(), 3u);
  EXPECT_EQ(snow->layers[1].particles.size(), 4u);

  // Type names in a template resolve only once the components are registered, so this precedes
  // Instantiate.
  RegisterRenderComponents();
  spritetest::LogCapture log;
  engine::GameObject* shipped = engine::Templates::Instantiate("Effects/Snowfall");
  ASSERT_NE(shipped, nullptr);
  ASSERT_NE(shipped->GetComponent<FullScreenSnow>(), nullptr);
  EXPECT_EQ(shipped->GetComponent<FullScreenSnow>()->layers.size(), 2u);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace glyphrun
