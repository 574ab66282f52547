// Emitters driven by time and by sprites: the periodic clock with its catch-up limit, the
// prewarm run, and emission from the marked cells of a sprite's current frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/PeriodicParticleEmitter.h"
#include "render/effects/PrewarmEmitter.h"
#include "render/effects/SpriteEmitter.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using engine::Vector3;

class SpriteEmitterTest : public EffectsTest {
 protected:
  // A page of the given rows; "." is an empty cell.
  static std::shared_ptr<AsciiData::Page> Page(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    CellGrid<int> grid(w, h, -1);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) grid.At(x, y) = rows[y][x] == '.' ? -1 : rows[y][x];
    }
    auto page = std::make_shared<AsciiData::Page>();
    page->SetData(std::move(grid));
    return page;
  }

  // A sprite with these pages, an emitter of still particles with a point rectangle, and
  // the sprite emitter (its fields set before it is created).
  SpriteEmitter* MakeSpriteEmitter(std::vector<std::shared_ptr<AsciiData::Page>> pages,
                                   const std::function<void(SpriteEmitter&)>& setup = {}) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Torch");
    go->SetActive(false);
    sprite_ = go->AddComponent<AsciiSprite>();
    sprite_->data = std::make_unique<AsciiData>();
    for (auto& p : pages) sprite_->data->Pages().push_back(p);
    sprite_->SetLoaded(true);
    emitter_ = go->AddComponent<AsciiParticleEmitter>();
    emitter_->particlePrefabs = {
        MakeTemplate("{type:AsciiParticle,lifetime:100,colorProgression:[#FFFFFF]}")};
    emitter_->transform().localScale = Vector3(0, 0, 1);
    auto* se = go->AddComponent<SpriteEmitter>();
    se->symbolToEmitFrom = u"*";
    if (setup) setup(*se);
    go->SetActive(true);  // Awake of every component now, with the fields in place
    return se;
  }

  std::vector<Vector3> Positions() const {
    std::vector<Vector3> out;
    for (const ParticleHandle& h : layer_->particles()) out.push_back(h->transform().localPosition);
    return out;
  }

  AsciiSprite* sprite_ = nullptr;
  AsciiParticleEmitter* emitter_ = nullptr;
};

TEST_F(SpriteEmitterTest, PeriodicEmitterCatchesUpTenPeriodsPerFrameAtMost) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("Fountain");
  auto* e = go->AddComponent<AsciiParticleEmitter>();
  e->particlePrefabs = {MakeTemplate("{type:AsciiParticle}")};
  auto* periodic = go->AddComponent<PeriodicParticleEmitter>();
  periodic->period = 0.1f;
  int emissions = 0;
  e->OnParticlesEmitted.Subscribe([&](const auto&) { ++emissions; });
  periodic->UpdateWithDeltaTime(2);
  EXPECT_EQ(emissions, 10);
  EXPECT_NEAR(periodic->elapsedTime, 1.0f, 1e-5);
  // The kept second is caught up on the next frame (ten periods, less what rounding took).
  periodic->UpdateWithDeltaTime(0);
  EXPECT_GE(emissions, 19);
  EXPECT_LT(periodic->elapsedTime, periodic->period);
  const int caughtUp = emissions;
  periodic->UpdateWithDeltaTime(0);
  EXPECT_EQ(emissions, caughtUp);
  e->SetEnabled(false);
  periodic->UpdateWithDeltaTime(0.2f);
  EXPECT_EQ(emissions, caughtUp);  // only enabled emitters fire
}

TEST_F(SpriteEmitterTest, PrewarmRunsOnceOnTheFirstFrame) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("Smoke");
  go->SetActive(false);
  auto* e = go->AddComponent<AsciiParticleEmitter>();
  e->particlePrefabs = {MakeTemplate("{type:AsciiParticle,lifetime:100,velocity:[1,0,0]}")};
  e->transform().localScale = Vector3(0, 0, 1);
  auto* periodic = go->AddComponent<PeriodicParticleEmitter>();
  periodic->period = 0.6f;
  go->AddComponent<PrewarmEmitter>();
  go->SetActive(true);
  Frame(0.001f);
  // 30 prewarm tics of 1/30 s: one emission on the 19th, then 12 tics of motion.
  ASSERT_EQ(layer_->particles().size(), 1u);
  EXPECT_EQ(layer_->particles()[0]->elapsedTics(), 12);
  EXPECT_FLOAT_EQ(layer_->particles()[0]->transform().localPosition.x, 12);
  Frame(0.001f);
  EXPECT_EQ(layer_->particles().size(), 1u);
}

TEST_F(SpriteEmitterTest, MarkersAreReplacedAndEmitOnEachNewFrame) {
  SpriteEmitter* se = MakeSpriteEmitter({Page({".*..", "##..", "...*"}), Page({"*###"})});
  EXPECT_EQ(sprite_->data->Pages()[0]->Data().At(1, 0), -1);  // an empty replacement leaves it transparent
  EXPECT_EQ(sprite_->data->Pages()[0]->Data().At(3, 2), -1);
  ASSERT_EQ(se->dataDict.size(), 2u);
  sprite_->Draw(*renderer_, 10, 5);
  EXPECT_EQ(Positions(), (std::vector<Vector3>{{11, 5, 0}, {13, 7, 0}}));
  EXPECT_NE(renderer_->GetCell(11, 5)->GetValue(), '*');  // the marker itself is not drawn
  EXPECT_EQ(renderer_->GetCell(10, 6)->GetValue(), '#');
  sprite_->Draw(*renderer_, 10, 5);
  EXPECT_EQ(layer_->particles().size(), 2u);  // same frame: nothing new
  sprite_->SetFrameIndex(5);                  // page 1 of two
  sprite_->Draw(*renderer_, 20, 5);
  EXPECT_EQ(Positions().back(), Vector3(20, 5, 0));
}

TEST_F(SpriteEmitterTest, MirroredSpriteEmitsFromMirroredOffsets) {
  MakeSpriteEmitter({Page({".*..", "...*"})}, [](SpriteEmitter& se) {
    se.offsetX = 0.5f;
    se.replacement = u"o";
  });
  sprite_->SetFlipX(true);
  sprite_->Draw(*renderer_, 10, 5);
  EXPECT_EQ(Positions(), (std::vector<Vector3>{{9.5f, 5, 0}, {7.5f, 6, 0}}));
  EXPECT_EQ(sprite_->data->Pages()[0]->Data().At(1, 0), 'o');
}

TEST_F(SpriteEmitterTest, ARepeatedPageEmitsUnderEveryIndex) {
  const auto page = Page({"*"});
  SpriteEmitter* se = MakeSpriteEmitter({page, page});
  EXPECT_EQ(se->dataDict.size(), 2u);
  sprite_->Draw(*renderer_, 3, 3);
  sprite_->SetFrameIndex(1);
  sprite_->Draw(*renderer_, 3, 3);
  EXPECT_EQ(layer_->particles().size(), 2u);
}

TEST_F(SpriteEmitterTest, InlineParticlesDrawWithTheSpriteAndTakeItsTint) {
  SpriteEmitter* se = MakeSpriteEmitter({Page({"*"})}, [](SpriteEmitter& e) {
    e.renderPlacement = SpriteEmitter::RenderPlacement::InlineWithSourceSprite;
    e.applyTintToParticles = true;
  });
  sprite_->colorOverride = engine::Color(1, 0, 0, 1);
  sprite_->Draw(*renderer_, 4, 4);
  ASSERT_EQ(se->inlineParticles.size(), 1u);
  AsciiParticle* p = se->inlineParticles[0].get();
  EXPECT_TRUE(p->skipGlobalDraw);
  EXPECT_TRUE(ColorConstants::Equal(p->colorProgression[0], engine::Color(1, 0, 0, 1)));
  renderer_->GetCell(4, 4)->SetValue(0);
  layer_->Draw(*renderer_, 0, 0);
  EXPECT_EQ(renderer_->GetCell(4, 4)->GetValue(), 0);  // not drawn by the layer
  sprite_->Draw(*renderer_, 4, 4);
  EXPECT_EQ(renderer_->GetCell(4, 4)->GetValue(), '\'');  // drawn right after the sprite
  p->End();
  sprite_->Draw(*renderer_, 4, 4);
  EXPECT_TRUE(se->inlineParticles.empty());
}

}  // namespace
}  // namespace glyphrun
