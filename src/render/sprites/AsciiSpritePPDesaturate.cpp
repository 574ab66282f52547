// Greying a cell: the usual luminance weights, alpha kept.
#include "render/sprites/AsciiSpritePPDesaturate.h"

#include "render/grid/AsciiCellProcedural.h"

namespace glyphrun {

void AsciiSpritePPDesaturate::ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& /*page*/,
                                           const CellGrid<int>& /*data*/, int /*i*/, int /*j*/, int /*x*/,
                                           int /*y*/) {
  const engine::Color c = cell.GetForeground();
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  cell.SetForeground({grey, grey, grey, c.a});
}

}  // namespace glyphrun
