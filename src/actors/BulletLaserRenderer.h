// A bullet's picture drawn as a beam from the bullet to its target's head, solid for a moment
// and then dissolving, on the frame time.
#pragma once

#include "engine/Handle.h"
#include "render/sprites/AsciiLineSprite.h"

namespace glyphrun {

class Bullet;

class BulletLaserRenderer : public AsciiLineSprite {
 public:
  float solidDuration = 0.07f;
  float dissolveDuration = 0.23f;
  float elapsedTime = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
  // Advances the beam's time by one frame.
  void Advance(float deltaTime);

 private:
  engine::Handle<Bullet> bullet_;
};

}  // namespace glyphrun
