// Drawing a separator line.
#include "ui/Separator.h"

#include <algorithm>
#include <string>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

// Reads a separator's fields, keeping the current value as the default, and draws it cell by cell
// after clipping it to the grid along its own axis.
void Separator::ReadFields(const engine::TemplateFields& f) {
  separatorSymbol = f.Int("separatorSymbol", separatorSymbol);
  ReadColorField(f, "color", color);
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  length = f.Int("length", length);
  const int d = f.Int("direction", static_cast<int>(direction));
  // The number is checked before the cast; an unknown one is logged and the earlier direction
  // stays.
  if (d == 0 || d == 1) {
    direction = static_cast<Direction>(d);
  } else {
    Utils::LogError("Template " + f.source() + ": direction " + std::to_string(d) + " is unknown");
  }
}

void Separator::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const {
  if (separatorSymbol < 0) return;
  // Summed in 64 bits, so a large offset plus a large position cannot overflow int.
  const int64_t x = static_cast<int64_t>(offsetX) + PositionX;
  const int64_t y = static_cast<int64_t>(offsetY) + PositionY;
  const bool horizontal = direction == Direction::Horizontal;
  // Cells off the grid are dropped anyway; a long line stops at the grid's edge.
  const int64_t limit = horizontal ? r.width : r.height;
  const int64_t from = horizontal ? x : y;
  // With from -3, length 10 and a limit of 5, i runs from 3 to 7 and fills cells 0 to 4.
  const int64_t first = std::max<int64_t>(0, -from);
  const int64_t last = std::min<int64_t>(length, limit - from);
  for (int64_t i = first; i < last; ++i) {
    if (horizontal) {
      r.SetCell(static_cast<int>(x + i), static_cast<int>(y), separatorSymbol, color);
    } else {
      r.SetCell(static_cast<int>(x), static_cast<int>(y + i), separatorSymbol, color);
    }
  }
}

}  // namespace glyphrun
