// The bar's handle dragging and drawing.
#include "ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Turns pointer input on a vertical track into a percent and draws the handle from that percent.
// UpdateTic tests the pointer against the position and grid that the last Draw stored, so input
// follows what is on screen. A change of percent is announced through OnPercentChanged, and the
// listener does the actual scrolling.
void ScrollBar::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Height = f.Int("Height", Height);
  bgSymbol = f.Int("bgSymbol", bgSymbol);
  ReadColorField(f, "bgColor", bgColor);
  ReadColorField(f, "handleColor", handleColor);
  indicateMoreInfoWithArrow = f.Bool("indicateMoreInfoWithArrow", indicateMoreInfoWithArrow);
  moreInfoArrowX = f.Int("moreInfoArrowX", moreInfoArrowX);
}

void ScrollBar::UpdateTic() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse) return;
  // Grabbing the handle changes nothing in this tic, so a plain click on it does not scroll.
  if (mouse->down0 && mouse->x == lastX && mouse->y == lastHandleY) {
    isDraggingHandle = true;
    return;
  }
  if (!mouse->isDown0) {
    isDraggingHandle = false;
    return;
  }
  // Widened so that the subtraction cannot overflow.
  const int64_t row = static_cast<int64_t>(mouse->y) - lastY;
  if (row < 0 || row >= Height) return;
  // Once the handle is held, the pointer may leave the bar's column; without it, holding the
  // button works only in that column.
  if (!isDraggingHandle && mouse->x != lastX) return;
  // Something drawn over the bar after it owns that cell.
  AsciiRenderProcedural* grid = MainGrid(renderer_.get());
  const AsciiCellProcedural* cell = grid ? grid->GetCell(lastX, mouse->y) : nullptr;
  // Draw clears the interaction layer of the bar's cells, so a count above 0 here comes from
  // something added since.
  if (!cell || cell->InteractionCount() > 0) return;
  // The first row gives 0 and the last gives 1: with Height 11, row 5 gives 0.5. The max avoids
  // dividing by 0 for a bar one row high.
  const float next = static_cast<float>(row) / static_cast<float>(std::max(1, Height - 1));
  if (next == percent) return;
  percent = next;
  OnPercentChanged.Raise(this);
}

void ScrollBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  // The inverse of the step in UpdateTic: 0.5 with Height 11 lands on row 5. The clamp keeps the
  // handle on the track when the percent runs past an end.
  const int handleRow =
      engine::Mathf::RoundToInt(std::clamp(percent, 0.0f, 1.0f) * static_cast<float>(Height - 1));
  renderer_ = engine::Handle<AsciiRenderProcedural>(&r);
  lastX = x;
  lastY = y;
  lastHandleY = y + handleRow;
  for (int i = 0; i < Height; ++i) {
    AsciiCellProcedural* cell = r.GetCell(x, y + i);
    if (!cell) continue;
    cell->ClearInteractionLayer();
    if (i == handleRow) {
      r.SetCell(x, y + i, 32, ColorConstants::black, handleColor);
    } else {
      r.SetCell(x, y + i, bgSymbol, bgColor);
    }
  }
  const int up = SpecialSymbols::Map(u'▲');
  const int down = SpecialSymbols::Map(u'▼');
  // The markers come after the track so that they cover it, even where the handle stands at an
  // end.
  if (showNewIndicatorTop) r.SetCell(x, y, up, newIndicatorColorTop);
  if (showNewIndicatorBottom) {
    r.SetCell(x, y + Height - 1, down, newIndicatorColorBottom);
  } else if (indicateMoreInfoWithArrow && percent < 0.2f) {
    // Real time drives the bobbing: 0.75 s on the last row, then 0.75 s one row below it. A marker
    // for new rows at the bottom replaces this arrow.
    const bool high = std::fmod(engine::Time::realtimeSinceStartup(), 1.5f) < 0.75f;
    r.SetCell(x + moreInfoArrowX, y + Height - 1 + (high ? 0 : 1), down, handleColor);
  }
}

}  // namespace glyphrun
