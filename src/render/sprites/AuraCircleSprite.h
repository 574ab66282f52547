// A wobbling ring of dots that sweeps over a circle like a ring turning about its horizontal
// axis; two dots in one cell make a colon.
#pragma once

#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class AuraCircleSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  float radius = 7;
  // Horizontal sampling step, never below minWalk.
  float walkX = 0.5f;
  float minWalk = 0.01f;
  float verticalScale = 0.5f;
  float funcAmplitude = 0.05f;
  float funcFrequency = 150;
  float waveVel = 1;
  // One sweep per 2 / velocity seconds.
  float velocity = 1;
  float animVerticalOffset = 0;
  // Rotation of the ring, degrees.
  float angle = 0;
  float finalYOffset = 0;

  // At most this many samples per draw, whatever the radius and step.
  static constexpr int MAX_SAMPLES = 100000;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Load() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
