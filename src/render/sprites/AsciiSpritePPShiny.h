// A shader that sweeps a shine over the sprite's cells, with darker bands between, and
// multiplies every cell by a tint.
#pragma once

#include "engine/Math.h"
#include "render/sprites/AsciiSpritePPShader.h"

namespace glyphrun {

class AsciiSpritePPShiny : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;

  engine::Color tint{1, 1, 1, 1};
  float velocity = 2.5f;
  float power = 10.1f;
  float amplitude = 1.7f;
  // Spatial scale, in page sizes.
  float frequency = 1;
  float darken = 0.35f;
  float shineWhiteness = 0.65f;
  bool isEffectEnabled = true;
  float elapsedTime = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page, const CellGrid<int>& data, int i, int j,
                    int x, int y) override;
  void SetEffectEnabled(bool value) { isEffectEnabled = value; }
};

}  // namespace glyphrun
