// A shader that paints the sprite's cells one colour that drifts toward a new random colour
// every period; untinted prismatic sprites share the target, so they change together.
#pragma once

#include "engine/Math.h"
#include "render/sprites/AsciiSpritePPShader.h"

namespace glyphrun {

class AsciiSpritePPPrismatic : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;

  // Opaque black means no tint.
  engine::Color tint{0, 0, 0, 1};
  float period = 1;
  float lerpSpeed = 10;
  engine::Color currentColor{0, 0, 0, 0};
  bool isEffectEnabled = true;

  // Shared by all prismatic shaders: real time of the last period step and the common target.
  static inline float lastTime = 0;
  static inline engine::Color targetColor{0, 0, 0, 0};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page, const CellGrid<int>& data, int i, int j,
                    int x, int y) override;
  void SetEffectEnabled(bool value) { isEffectEnabled = value; }

  // Bright, mostly saturated colours from the engine's shared random source.
  [[nodiscard]] static engine::Color RandomColor();
  // Tests: the shared target and its time back to their start.
  static void ResetShared();
};

}  // namespace glyphrun
