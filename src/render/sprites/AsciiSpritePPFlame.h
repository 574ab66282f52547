// A shader that sets the sprite's drawn cells on fire: each becomes an emitter of the one fire
// simulation all flame shaders share, which paints the flames when the grid is pushed.
#pragma once

#include "engine/Handle.h"
#include "render/sprites/AsciiSpritePPShader.h"

namespace glyphrun {

class FireSimulation;

class AsciiSpritePPFlame : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;

  // Made on the first flame cell drawn (again, when destroyed), never taken off the renderer.
  static inline engine::Handle<FireSimulation> fireSimulation;

  void ApplyShading(AsciiRenderProcedural& r, AsciiData::Page& page, const CellGrid<int>& data, int i, int j,
                    int x, int y) override;
  void ApplyShading(AsciiCellProcedural& /*cell*/, AsciiData::Page& /*page*/, const CellGrid<int>& /*data*/,
                    int /*i*/, int /*j*/, int /*x*/, int /*y*/) override {}
};

}  // namespace glyphrun
