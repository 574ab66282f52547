// Layered sprites and their animation: layer placement, flags and frames passed on, draw
// variants, template layers, and layers kept in step at every wrap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Templates.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/MultilayerAnimation.h"
#include "render/sprites/MultilayerSprite.h"

namespace glyphrun {
namespace {

using spritetest::GridRow;

// Sprites are built from text, where %% parts frames and # marks a cell that isn't drawn, so a
// layer's placement can be read from the letters in the grid.
class MultilayerSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    // Both switches are static and outlive a test, so a value left by an earlier one could stop
    // the animations here.
    AsciiAnimation::allAnimationsEnabled = true;
    AsciiAnimation::gameplayPaused = false;
    r_ = spritetest::MakeGrid(20, 14);
  }

  MultilayerSprite* MakeBase(const std::u16string& text) {
    auto* s = engine::World::Get().CreateGameObject("Body")->AddComponent<MultilayerSprite>();
    s->Load(text);
    return s;
  }
  AsciiSprite* AddLayer(MultilayerSprite* base, const std::u16string& text) {
    // The layer sits on an object of its own and the base only refers to it, so neither is the
    // other's child.
    auto* s = engine::World::Get().CreateGameObject("Part")->AddComponent<AsciiSprite>();
    s->Load(text);
    base->additionalLayers.emplace_back(s);
    return s;
  }

  AsciiRenderProcedural* r_ = nullptr;
};

TEST_F(MultilayerSpriteTest, NestedLayersStartAtTheBaseOriginAlsoMirrored) {
  struct Case {
    bool nested;
    bool flipX;
    int column;
    int row;
  };
  // The draw position is (10, 10) and the pivot (3, 2). Nested, the layer starts at the base's
  // corner, (7, 8). Mirrored, the four columns run from 10 to 13 and the first one is at 13. Not
  // nested, the pivot is ignored and the layer stays at (10, 10).
  for (const Case& c : std::vector<Case>{{true, false, 7, 8}, {true, true, 13, 8}, {false, false, 10, 10}}) {
    SCOPED_TRACE(std::to_string(c.nested) + std::to_string(c.flipX));
    r_->Clear();
    // A base made only of # draws nothing, so the L can't be covered or confused with it.
    MultilayerSprite* base = MakeBase(u"####\n####\n####");
    base->pivotX = 3;
    base->pivotY = 2;
    base->nestedPosition = c.nested;
    // The flip comes before the layer is added, so it can't be passed on: the test shows where the
    // layer goes, not how it is mirrored.
    base->SetFlipX(c.flipX);
    AddLayer(base, u"L");
    base->Draw(*r_, 10, 10);
    EXPECT_EQ(GridRow(*r_, c.row, c.column, c.column), "L");
  }
}

TEST_F(MultilayerSpriteTest, FlipsPassOnOnlyOnAChangeAndFramesOnlyWhenSynced) {
  MultilayerSprite* base = MakeBase(u"a\n%%\nb");
  base->flipAllLayers = true;
  AsciiSprite* layer = AddLayer(base, u"c\n%%\nd");
  base->additionalLayers.emplace_back();  // an absent entry is skipped
  layer->SetFlipX(true);
  base->SetFlipX(false);  // already false: the layer keeps its own flag
  EXPECT_TRUE(layer->flipX());
  base->SetFlipY(true);
  EXPECT_TRUE(layer->flipY());
  // Going to true and back gives two real changes, and the second overwrites the flag the layer
  // had set for itself.
  base->SetFlipX(true);
  base->SetFlipX(false);
  EXPECT_FALSE(layer->flipX());

  base->SetFrameIndex(1);
  EXPECT_EQ(layer->GetFrameIndex(), 1);
  base->syncFrames = false;
  // The base returns to frame 0 while the layer stays on 1, the frame it got while syncing was
  // still on.
  base->SetFrameIndex(0);
  EXPECT_EQ(base->GetFrameIndex(), 0);
  EXPECT_EQ(layer->GetFrameIndex(), 1);
}

TEST_F(MultilayerSpriteTest, EveryVariantDrawsTheBaseThenTheLayersWithTheSameColours) {
  MultilayerSprite* base = MakeBase(u"aaa");
  // The # lets the base's first letter show through and b covers the second, which gives "aba"
  // only if the layer is drawn after the base.
  AddLayer(base, u"#b");
  int baseDraws = 0;
  base->OnDraw.Subscribe([&](AsciiSprite&, AsciiRenderProcedural&, int, int) { ++baseDraws; });

  base->Draw(*r_, 0, 0, ColorConstants::red, ColorConstants::blue);
  EXPECT_EQ(GridRow(*r_, 0, 0, 2), "aba");
  // Column 1 holds the layer's letter, so these colours prove that the overrides reach the layer
  // and not just the base.
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(1, 0)->GetForeground(), ColorConstants::red));
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(1, 0)->GetBackground(), ColorConstants::blue));

  base->Draw(*r_, 0, 1, 0.5f);
  EXPECT_TRUE(ColorConstants::Equal(r_->GetCell(1, 1)->GetForeground(), {0.25f, 0.25f, 0.25f, 0.25f}));
  base->DrawColorAdd(*r_, 0, 2, {0, 0, 0, 0});
  base->Draw(*r_, 0, 3);
  base->Draw(*r_, 0, 4, ColorConstants::green);
  for (int y = 1; y <= 4; ++y) EXPECT_EQ(GridRow(*r_, y, 0, 2), "aba") << y;
  // Five draw variants, one base draw each: going through the layers must not announce the base
  // twice.
  EXPECT_EQ(baseDraws, 5);
}

TEST_F(MultilayerSpriteTest, LoadingReachesTheLayersAndALayerCycleEnds) {
  MultilayerSprite* base = MakeBase(u"a");
  auto* inner = engine::World::Get().CreateGameObject("Inner")->AddComponent<MultilayerSprite>();
  // Only the source is set and nothing is loaded yet, so the frames found below can come only from
  // the base's Reload.
  inner->source = "Sprites/Effects/Sparkle";
  base->additionalLayers.emplace_back(inner);
  base->Reload();
  EXPECT_GT(inner->FrameCount(), 0);

  // A layer list that leads back to the sprite itself.
  inner->additionalLayers.emplace_back(base);
  // The base now reaches itself both directly and through inner. Unchecked recursion would exhaust
  // the stack, which ends the whole test program rather than throwing.
  base->additionalLayers.emplace_back(base);
  EXPECT_NO_THROW(base->Draw(*r_, 0, 0));
  EXPECT_NO_THROW(base->SetFrameIndex(2));
  EXPECT_NO_THROW(base->Reload());
}

TEST_F(MultilayerSpriteTest, TemplateLayersAreChildPaths) {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterRenderComponents();
  std::string error;
  const auto t = engine::Templates::Parse(
      u"{type:MultilayerSprite,nestedPosition:True,pivotX:1,additionalLayers:[Head,Missing],"
      u"children:[{type:AsciiSprite,name:Head}]}",
      "Test/Layered", error);
  ASSERT_TRUE(t.has_value()) << error;
  spritetest::LogCapture log;
  engine::GameObject* go = engine::Templates::Instantiate(*t);
  ASSERT_NE(go, nullptr);
  auto* s = go->GetComponent<MultilayerSprite>();
  ASSERT_EQ(s->additionalLayers.size(), 2u);
  // The names are paths looked up from the sprite's own object. One that finds nothing is logged
  // but keeps an empty slot, so later entries don't move up.
  EXPECT_EQ(s->additionalLayers[0].get(), go->Find("Head")->GetComponent<AsciiSprite>());
  EXPECT_EQ(s->additionalLayers[1].get(), nullptr);
  EXPECT_TRUE(log.Has("finds no sprite at \"Missing\""));
  EXPECT_TRUE(s->nestedPosition);
  engine::World::Reset();  // before the template goes
}

class MultilayerAnimationTest : public MultilayerSpriteTest {
 protected:
  template <class A = AsciiAnimation>
  A* Animate(AsciiSprite* sprite, bool looping, float duration) {
    // The animation goes on the same object as the sprite it plays; the type parameter lets the
    // base get the layered kind.
    auto* a = sprite->gameObject().AddComponent<A>();
    a->looping = looping;
    a->duration = duration;
    return a;
  }
};

TEST_F(MultilayerAnimationTest, PlayStopPauseReachTheLayers) {
  MultilayerSprite* base = MakeBase(u"a\n%%\nb");
  AsciiSprite* part = AddLayer(base, u"c\n%%\nd");
  auto* anim = Animate<MultilayerAnimation>(base, false, 1);
  AsciiAnimation* layer = Animate(part, false, 1);
  anim->additionalLayers.emplace_back(layer);
  // The animation lists itself, so calls passed on without a check would never return.
  anim->additionalLayers.emplace_back(anim);  // itself: skipped
  anim->Play();
  EXPECT_TRUE(layer->Playing());
  anim->Pause();
  EXPECT_TRUE(layer->Paused());
  anim->Stop();
  EXPECT_FALSE(layer->Playing());
}

TEST_F(MultilayerAnimationTest, AtEveryWrapLoopingLayersTakeTheTimeAndOthersStartOver) {
  MultilayerSprite* base = MakeBase(u"0\n%%\n1\n%%\n2\n%%\n3");
  AsciiSprite* loopingPart = AddLayer(base, u"0\n%%\n1\n%%\n2\n%%\n3");
  AsciiSprite* oncePart = AddLayer(base, u"0\n%%\n1\n%%\n2\n%%\n3");
  // With frame syncing on, the base sprite would set its layers' frames too and interfere with
  // their own animations.
  base->syncFrames = false;
  auto* anim = Animate<MultilayerAnimation>(base, true, 1);
  AsciiAnimation* looping = Animate(loopingPart, true, 2);
  AsciiAnimation* once = Animate(oncePart, false, 0.5f);
  anim->additionalLayers = {engine::Handle<AsciiAnimation>(looping), engine::Handle<AsciiAnimation>(once)};
  anim->Play();
  // Set after Play, since Play reaches the layers as well.
  looping->SetElapsedTime(0.5f);  // out of step until the base wraps
  for (int frame = 0; frame < 4; ++frame) engine::World::Get().Frame(0.2f);  // the once layer has ended
  EXPECT_FALSE(once->Playing());
  for (int frame = 0; frame < 2; ++frame) engine::World::Get().Frame(0.2f);  // the base wraps at 1.0
  EXPECT_TRUE(once->Playing());
  // Left alone, the layer would stand at 0.5 + 6 * 0.2 = 1.7; 1.2 shows that it took over the
  // base's time.
  EXPECT_NEAR(looping->ElapsedTime(), 1.2f, 1e-4f);  // 0.8 at the wrap, then two more frames
  // Started over at the wrap, it has run at most two frames, 0.4, and so is still short of its
  // end.
  EXPECT_LT(once->ElapsedTime(), 0.5f);
}

}  // namespace
}  // namespace glyphrun
