// The grid the drawing tests use: the 12 x 24 cell of the shipped font, as the renderer's only
// cell and anti-aliased cell; the first frame fits it to the screen.
#pragma once

#include "engine/World.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace testsupport {

inline glyphrun::AsciiRenderProcedural* AddTestGrid(engine::GameObject& object) {
  auto* renderer = object.AddComponent<glyphrun::AsciiRenderProcedural>();
  glyphrun::AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12";
  renderer->cellTemplates.push_back(cell);
  renderer->antiAliasCells.push_back(cell);
  return renderer;
}

}  // namespace testsupport
