// A shader that paints the sprite's drawn cells with a rainbow running across the page over
// time, blended toward white or black.
#pragma once

#include "engine/Math.h"
#include "render/sprites/AsciiSpritePPShader.h"

namespace glyphrun {

class AsciiSpritePPRainbow : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;

  // Page widths over which the hue runs once.
  float rainbowSize = 2;
  // Hue cycles per second.
  float velocity = -0.4f;
  // Blend toward white (positive) or black (negative).
  float luminance = 0.5f;
  // Hue phase.
  float elapsedTime = 0;
  // Weapon code sets it; the rainbow itself does not read it (disable the component instead).
  bool isEffectEnabled = true;

  void ReadFields(const engine::TemplateFields& f) override;
  void Update() override;
  [[nodiscard]] engine::Color GetRainbowHue(float t) const;
  void ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page, const CellGrid<int>& data, int i, int j,
                    int x, int y) override;
};

}  // namespace glyphrun
