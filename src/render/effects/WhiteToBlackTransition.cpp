// The white-to-black fade's drawing.
#include "render/effects/WhiteToBlackTransition.h"

#include "engine/Math.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

void WhiteToBlackTransition::Draw(AsciiRenderProcedural& renderer, int /*offsetX*/, int /*offsetY*/) {
  if (CurrentState() != State::Out) {
    CoverWithBackground(renderer, CoverAmount());
    return;
  }
  // Glyphs stay but match their background.
  const float g = 1 - engine::Mathf::Clamp01(GetPercent());
  const engine::Color grey(g, g, g, 1);
  for (const auto& column : renderer.GetAllCells()) {
    for (AsciiCellProcedural* cell : column) {
      if (!cell) continue;
      cell->SetForeground(grey);
      cell->SetBackground(grey);
    }
  }
}

}  // namespace glyphrun
