// The flash's cell rule.
#include "render/sprites/ScreenFlash.h"

#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

// Recolours the grid in place, cell by cell, skipping coordinates where GetCell gives null.
void FlashGrid(AsciiRenderProcedural& r) {
  for (int x = 0; x < r.width; ++x) {
    for (int y = 0; y < r.height; ++y) {
      AsciiCellProcedural* c = r.GetCell(x, y);
      if (!c) continue;
      // Must come first: once the background is white, its old colour is lost.
      c->SetForeground(c->GetBackground());
      c->SetBackground(ColorConstants::white);
    }
  }
}

}  // namespace glyphrun
