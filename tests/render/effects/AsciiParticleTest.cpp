// Particles: motion and the bouncing floor, lifetime in the layer, the glyph and colour
// they draw, pooling and recycling, and the randomizers that run on every reset.
#include <cmath>
#include <string>

#include "EffectsTestSupport.h"
#include "engine/Math.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {
namespace {

using engine::Vector3;

// Takes particles from a template through the pool, drives them directly or through the layer, and
// compares their fields or the grid cells they write. The template kept in spark_ also identifies
// the pool whose size is checked. Recycling puts a particle back in that pool and a later Take can
// return the same object after a reset, so the loops over cases recycle at the end of each round.
class ParticleTest : public EffectsTest {
 protected:
  // The fields count on the first call alone, because the template is built once and then reused.
  // They are pasted straight after the type, so the text must begin with a comma: ",lifetime:30"
  // gives "{type:AsciiParticle,lifetime:30}".
  AsciiParticle* Take(const std::string& fields = "") {
    if (!spark_) spark_ = MakeTemplate("{type:AsciiParticle" + fields + "}");
    return AsciiParticle::InstantiateFromPrefab(spark_);
  }
  const engine::Template* spark_ = nullptr;
};

TEST_F(ParticleTest, OneTicOfMotionWithTheFloor) {
  struct Case {
    const char* name;
    Vector3 position, velocity, acceleration, drag;
    float groundY, bounce;
    bool relativeFloor;
    Vector3 expectPosition, expectVelocity;
  };
  const Vector3 noDrag{1, 1, 1};
  // The move uses the velocity from before the tic: 10 + 2 = 12, and then the velocity becomes 2 +
  // 0.5 = 2.5. Drag comes before acceleration, 2 x 0.5 + 1 = 2 in the last case, where the other
  // order would give 1.5. Below the floor, 25 + 2 = 27 is set back to 26, and velocity (1, 2, 4)
  // at bounce 0.5 becomes (0.5, -1, 2).
  const Case cases[] = {
      {"falls freely", {3, 10, 0}, {1, 2, 0}, {0, 0.5f, 0}, noDrag, 26, 1, false, {4, 12, 0}, {1, 2.5f, 0}},
      {"reaches the floor exactly: no bounce",
       {3, 24, 0},
       {1, 2, 0},
       {},
       noDrag,
       26,
       0.5f,
       false,
       {4, 26, 0},
       {1, 2, 0}},
      {"passes below: on the floor, reversed and scaled",
       {3, 25, 0},
       {1, 2, 4},
       {},
       noDrag,
       26,
       0.5f,
       false,
       {4, 26, 4},
       {0.5f, -1, 2}},
      {"bounce 0 stops it", {3, 25, 0}, {1, 2, 0}, {}, noDrag, 26, 0, false, {4, 26, 0}, {0, 0, 0}},
      {"bounce above 1 acts as 1", {3, 25, 0}, {1, 2, 0}, {}, noDrag, 26, 3, false, {4, 26, 0}, {1, -2, 0}},
      {"floor below the first row", {3, 10, 0}, {0, 4, 0}, {}, noDrag, 3, 1, true, {3, 13, 0}, {0, -4, 0}},
      {"drag on x and y only, after the move",
       {3, 5, 0},
       {2, 1, 1},
       {1, 0, 0},
       {0.5f, 0.5f, 0.5f},
       26,
       1,
       false,
       {5, 6, 1},
       {2, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsciiParticle* p = Take();
    p->transform().localPosition = c.position;
    p->velocity = c.velocity;
    p->acceleration = c.acceleration;
    p->drag = c.drag;
    p->groundY = c.groundY;
    p->bounce = c.bounce;
    // A relative floor counts from the row held at the first tic, not at Take: 10 + 3 = 13, so a
    // move to 14 ends at 13.
    p->groundRelativeToStartY = c.relativeFloor;
    p->UpdateTic();
    EXPECT_EQ(p->transform().localPosition, c.expectPosition);
    EXPECT_FLOAT_EQ(p->velocity.x, c.expectVelocity.x);
    EXPECT_FLOAT_EQ(p->velocity.y + 0.0f, c.expectVelocity.y);
    EXPECT_FLOAT_EQ(p->velocity.z, c.expectVelocity.z);
    AsciiParticle::RecycleParticle(p);
  }
}

TEST_F(ParticleTest, LivesItsLifetimeInTheLayerThenGoesBackToThePool) {
  AsciiParticle* p = Take(",lifetime:30");
  p->transform().localPosition = Vector3(5, 5, 0);
  layer_->AddParticle(p);
  int drawn = 0;
  for (int tic = 1; tic <= 31; ++tic) {
    // Cleared in each round, so a value found after Draw was written in that round.
    renderer_->GetCell(5, 5)->SetValue(0);
    layer_->Draw(*renderer_, 0, 0);
    drawn += renderer_->GetCell(5, 5)->GetValue() != 0;
    layer_->UpdateTic();
    if (tic < 30) {
      EXPECT_EQ(layer_->particles().size(), 1u) << tic;
    }
  }
  EXPECT_EQ(drawn, 30);
  EXPECT_TRUE(layer_->particles().empty());
  EXPECT_EQ(AsciiParticle::PooledCount(spark_), 1u);
  EXPECT_FALSE(p->gameObject().activeSelf());
  // Taken again: the same object, reset.
  EXPECT_EQ(Take(), p);
  EXPECT_EQ(p->elapsedTics(), 0);
  EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(ParticleTest, GlyphFromMotionAndPlaceInTheCell) {
  struct Case {
    const char* name;
    float x, y, vx, vy;
    int prior;
    bool combine;
    int column, row, glyph;
  };
  const int upperBar = SpecialSymbols::Map(u'\u00AF');
  const int invertedBang = SpecialSymbols::Map(u'\u00A1');
  // Columns round half to even, so 2.5 gives 2 and 3.5 gives 4. Rows follow another rule: 4.85,
  // 5.5 and 5.6 all fall in row 5. When slow marks from both halves merge, the lower one picks the
  // result: a dot gives a colon, a comma a semicolon. With combineOverlaps off, the new glyph
  // replaces the old one.
  const Case cases[] = {
      {"x 2.5 rounds to column 2", 2.5f, 5, 0, 0, 0, true, 2, 5, '\''},
      {"x 3.5 rounds to column 4", 3.5f, 5, 0, 0, 0, true, 4, 5, '\''},
      {"slow, upper half over a dot, merged", 2, 5, 0, 0, '.', true, 2, 5, ':'},
      {"slow, upper half over a comma, merged", 2, 5, 0, 0, ',', true, 2, 5, ';'},
      {"slow, upper half over a dot, not merged", 2, 5, 0, 0, '.', false, 2, 5, '\''},
      {"slow, right part of the upper half, sinking right", 2.75f, 5, 0.1f, 0.1f, '.', false, 3, 5, '`'},
      {"slow, lower half", 2, 5.5f, 0, 0, 0, true, 2, 5, '.'},
      {"slow, lower half, right part, rising", 2.75f, 5.5f, 0.1f, -0.05f, 0, true, 3, 5, ','},
      {"slow, lower half over a quote, merged", 2.75f, 5.5f, 0.1f, -0.05f, '\'', true, 3, 5, ';'},
      {"slow, lower half over a grave accent, merged", 2, 5.5f, 0, 0, '`', true, 2, 5, ':'},
      {"fast right, top of the upper half", 2, 5, 2, 0, 0, true, 2, 5, '-'},
      {"fast right, near the bottom of the cell", 2, 5.6f, 2, 0, 0, true, 2, 5, '_'},
      {"fast left, upper part of the cell", 2, 4.85f, -2, 0, 0, true, 2, 5, upperBar},
      {"fast down and right", 2, 5, 1, 1, 0, true, 2, 5, '\\'},
      {"fast up and right", 2, 5, 1, -1, 0, true, 2, 5, '/'},
      {"fast down", 2, 5, 0, 2, 0, true, 2, 5, '|'},
      {"fast down over a dot, merged", 2, 5, 0, 2, '.', true, 2, 5, '!'},
      {"fast down over a quote, merged", 2, 5, 0, 2, '\'', true, 2, 5, invertedBang},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsciiParticle* p = Take();
    p->transform().localPosition = Vector3(c.x, c.y, 0);
    p->velocity = Vector3(c.vx, c.vy, 0);
    p->combineOverlaps = c.combine;
    // Written even when it is 0, which wipes the glyph left by an earlier case.
    renderer_->GetCell(c.column, c.row)->SetValue(c.prior);
    p->Draw(*renderer_, 7, 7);  // the offsets do not move particles
    EXPECT_EQ(renderer_->GetCell(c.column, c.row)->GetValue(), c.glyph);
    AsciiParticle::RecycleParticle(p);
  }
}

TEST_F(ParticleTest, OffTheGridDrawsNothing) {
  AsciiParticle* p = Take();
  for (const auto& column : renderer_->GetAllCells()) {
    for (AsciiCellProcedural* cell : column) cell->SetValue('#');
  }
  // The grid is 66 by 25, so column 66 and row 25 are the first ones outside. 1e30 and NaN fit no
  // int, and converting them is undefined in C++, so they have to be caught before any conversion.
  for (const Vector3 at : {Vector3(-1, 3, 0), Vector3(3, -1, 0), Vector3(66, 3, 0), Vector3(3, 25, 0),
                           Vector3(1e30f, 1e30f, 0), Vector3(NAN, NAN, 0)}) {
    p->transform().localPosition = at;
    EXPECT_NO_THROW(p->Draw(*renderer_, 0, 0));
  }
  for (const auto& column : renderer_->GetAllCells()) {
    for (const AsciiCellProcedural* cell : column) ASSERT_EQ(cell->GetValue(), '#');
  }
}

// A lifetime of 11 tics has 10 steps between its first and last colour, so the share is elapsed /
// (lifetime - 1): 5 / 10 = 0.5 and 10 / 10 = 1. Dividing by 11 would give 0.45 after five tics and
// stop short of pure blue after ten.
TEST_F(ParticleTest, ColourAlongTheLifetime) {
  AsciiParticle* p = Take(",lifetime:11,colorProgression:[#FF0000,#0000FF]");
  const auto expectColor = [&](float r, float b) {
    const engine::Color c = p->ComputeColor(*renderer_);
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.b, b);
  };
  expectColor(1, 0);
  for (int i = 0; i < 5; ++i) p->UpdateTic();
  expectColor(0.5f, 0.5f);
  for (int i = 0; i < 5; ++i) p->UpdateTic();
  expectColor(0, 1);
  p->colorProgression.clear();
  EXPECT_TRUE(ColorConstants::Equal(p->ComputeColor(*renderer_), renderer_->defaultForegroundColor));
}

TEST_F(ParticleTest, RecyclingTwiceIsRefusedAndLogged) {
  AsciiParticle* p = Take();
  AsciiParticle::RecycleParticle(p);
  EXPECT_TRUE(errors_.empty());
  AsciiParticle::RecycleParticle(p);
  EXPECT_TRUE(LoggedError("particle is already in the pool and therefore cannot be recycled twice."));
  EXPECT_EQ(AsciiParticle::PooledCount(spark_), 1u);
  // Added straight to an object and not taken from a template, so it has no pool to return to; the
  // refusal leaves it active.
  auto* loose = engine::World::Get().CreateGameObject("Loose")->AddComponent<AsciiParticle>();
  AsciiParticle::RecycleParticle(loose);
  EXPECT_TRUE(LoggedError("particle was not initialized properly and therefore cannot be recycled."));
  EXPECT_TRUE(loose->gameObject().activeSelf());
}

// Equal minimum and maximum make the random result fixed. The reset restores the template's
// velocity before the randomizer runs; doubling the value left by an earlier run would give (12,
// 16, 0).
TEST_F(ParticleTest, ResetRestoresTheTemplateAndRunsTheRandomizers) {
  spark_ = MakeTemplate(
      "{type:AsciiParticle,velocity:[3,4,0],lifetime:12,"
      "components:[{type:ParticleRndVelocity,minMultiplier:2,maxMultiplier:2}]}");
  AsciiParticle* p = Take();
  // Doubled once from the template's values, although the randomizer also ran when created.
  EXPECT_EQ(p->velocity, Vector3(6, 8, 0));
  p->velocity = Vector3(0, 0, 0);
  p->lifetime = 2;
  p->End();
  AsciiParticle::RecycleParticle(p);
  ASSERT_EQ(Take(), p);
  EXPECT_EQ(p->velocity, Vector3(6, 8, 0));
  EXPECT_EQ(p->lifetime, 12);

  // The speed is the length of (3, 4), which is 5. An angle of 90 points up, and since rows grow
  // downward that is y = -5.
  const engine::Template* up = MakeTemplate(
      "{type:AsciiParticle,velocity:[3,4,0],components:[{type:ParticleRndAngle,minAngle:90,maxAngle:90}]}",
      "Test/Up");
  AsciiParticle* q = AsciiParticle::InstantiateFromPrefab(up);
  EXPECT_NEAR(q->velocity.x, 0, 1e-5);
  EXPECT_NEAR(q->velocity.y, -5, 1e-5);  // speed kept, pointing up the screen
  // A relative angle turns the present direction, so (1, 0) becomes (0, -1); z keeps its 2 because
  // the turn acts on x and y.
  const engine::Template* turned = MakeTemplate(
      "{type:AsciiParticle,velocity:[1,0,2],components:[{type:ParticleRndAngle,relative:true,minAngle:90,"
      "maxAngle:90}]}",
      "Test/Turned");
  AsciiParticle* t = AsciiParticle::InstantiateFromPrefab(turned);
  EXPECT_NEAR(t->velocity.x, 0, 1e-5);
  EXPECT_NEAR(t->velocity.y, -1, 1e-5);
  EXPECT_EQ(t->velocity.z, 2);
}

TEST_F(ParticleTest, OldPooledParticlesAreDestroyed) {
  AsciiParticle* old = Take();
  AsciiParticle* fresh = Take();
  const ParticleHandle oldHandle(old), freshHandle(fresh);
  AsciiParticle::RecycleParticle(old);
  // When DestroyOld runs, old has been pooled for 6 + 4 = 10 seconds and fresh for 4. An age equal
  // to the limit is already enough to be destroyed.
  clock_->Advance(engine::TimeSpan::FromSeconds(6));
  fresh->ResetParticle();
  AsciiParticle::RecycleParticle(fresh);
  clock_->Advance(engine::TimeSpan::FromSeconds(4));
  AsciiParticle::DestroyOld(10);
  EXPECT_FALSE(oldHandle);
  EXPECT_TRUE(freshHandle);
  EXPECT_EQ(AsciiParticle::PooledCount(spark_), 1u);
  AsciiParticle::DestroyAll();
  EXPECT_EQ(AsciiParticle::PooledCount(spark_), 0u);
}

TEST_F(ParticleTest, LayerMovesWithTheCameraAndRecyclesAll) {
  AsciiParticle* a = Take();
  AsciiParticle* b = Take();
  b->cameraMoveScale = 0.5f;
  a->transform().localPosition = b->transform().localPosition = Vector3(10, 10, 0);
  layer_->AddParticle(a);
  layer_->AddParticle(b);
  b->skipGlobalDraw = true;
  layer_->Draw(*renderer_, 0, 0);
  EXPECT_NE(renderer_->GetCell(10, 10)->GetValue(), 0);
  // The scale applies to b's share of the move: (-4, 2) x 0.5 = (-2, 1), which takes (10, 10) to
  // (8, 11).
  layer_->MoveParticles(-4, 2);
  EXPECT_EQ(a->transform().localPosition, Vector3(6, 12, 0));
  EXPECT_EQ(b->transform().localPosition, Vector3(8, 11, 0));
  layer_->RecycleAllParticles();
  EXPECT_TRUE(layer_->particles().empty());
  EXPECT_EQ(AsciiParticle::PooledCount(spark_), 2u);
  EXPECT_FALSE(b->skipGlobalDraw);
}

}  // namespace
}  // namespace glyphrun
