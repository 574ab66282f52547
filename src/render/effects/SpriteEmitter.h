// Emits from the cells of a sprite that hold a marker glyph, whenever the
// sprite shows a new frame; the markers are replaced in the sprite. The
// particles can take the sprite's tint and can be drawn right after the sprite
// instead of in the particle layer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/effects/AsciiParticle.h"

namespace glyphrun {

class AsciiParticleEmitter;
class AsciiRenderProcedural;
class AsciiSprite;
class PrewarmEmitter;

class SpriteEmitter : public engine::Component {
 public:
  enum class RenderPlacement { GlobalParticleLayer = 0, InlineWithSourceSprite = 1 };

  RenderPlacement renderPlacement = RenderPlacement::GlobalParticleLayer;
  // The first character is the marker.
  std::u16string symbolToEmitFrom;
  // The first character replaces the marker; empty leaves the cell empty.
  std::u16string replacement;
  float offsetX = 0;
  float offsetY = 0;
  bool applyTintToParticles = false;
  bool applyRainbowTintToParticles = false;
  // Found on the object when it is created.
  engine::Handle<AsciiParticleEmitter> myEmitter;
  engine::Handle<AsciiSprite> mySprite;
  engine::Handle<PrewarmEmitter> myPrewarm;
  int lastFrameIndex = -1;
  // Emission points (column, row, 0) of each page index that has any.
  std::map<int, std::vector<engine::Vector3>> dataDict;
  std::vector<ParticleHandle> inlineParticles;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // Emits from the marked cells of the current frame, the sprite drawn at (x,
  // y).
  void TryToEmit(int x, int y);

 private:
  void Preprocess();
  void OnSpriteDrawn(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y);
  void OnParticlesEmitted(const std::vector<AsciiParticle*>& particles);
  void DrawInlineParticles(AsciiRenderProcedural& r);

  engine::Subscription drawSubscription_;
  engine::Subscription emitSubscription_;
};

}  // namespace glyphrun
