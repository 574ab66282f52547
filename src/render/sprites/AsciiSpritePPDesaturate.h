// A shader that turns the sprite's drawn cells grey by their luminance.
#pragma once

#include "render/sprites/AsciiSpritePPShader.h"

namespace glyphrun {

class AsciiSpritePPDesaturate : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;
  void ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page, const CellGrid<int>& data, int i, int j,
                    int x, int y) override;
};

}  // namespace glyphrun
