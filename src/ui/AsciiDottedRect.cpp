// The marching dashes.
#include "ui/AsciiDottedRect.h"

#include <algorithm>

#include "engine/Time.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Paints the outline by leaving out cells in a pattern that shifts with the clock. The horizontal
// edges repeat every four cells with two drawn, the vertical ones every three with one drawn.
// Positions are held in 64 bits, so large offsets do not overflow before they are clipped.
void AsciiDottedRect::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const {
  const int64_t x = static_cast<int64_t>(offsetX) + PositionX;
  const int64_t y = static_cast<int64_t>(offsetY) + PositionY;
  const int64_t bottom = y + Height - 1;
  const int64_t right = x + Width - 1;
  // At the default velocity of 4 this gives eight steps a second; the floor of 0 keeps both
  // remainders from going negative.
  const int steps =
      std::max(0, TruncateToInt(engine::Time::realtimeSinceStartup() * animationVelocity * 2.0f));
  const int h = steps % 4;
  const int v = steps % 3;
  auto set = [&r](int64_t cx, int64_t cy, int glyph, const engine::Color& c) {
    if (cx < 0 || cy < 0 || cx >= r.width || cy >= r.height) return;
    r.SetCell(static_cast<int>(cx), static_cast<int>(cy), glyph, c);
  };
  // Only the columns and rows that can lie on the grid.
  const int64_t i0 = std::max<int64_t>(0, -x);
  const int64_t i1 = std::min<int64_t>(Width, static_cast<int64_t>(r.width) - x);
  for (int64_t i = i0; i < i1; ++i) {
    const bool first = i == 0;
    const bool last = i == Width - 1;
    // With h = 1, columns 1 and 2 are drawn and 3 and 4 skipped; a larger h moves the dashes left.
    // Corners are exempt.
    if (!first && !last && (h + i) % 4 < 2) continue;
    set(x + i, y, first ? TOP_LEFT : (last ? TOP_RIGHT : HORIZONTAL), Color);
    set(x + i, bottom, first ? BOTTOM_LEFT : (last ? BOTTOM_RIGHT : HORIZONTAL), Color);
  }
  // Rows 0 and Height - 1 belong to the loop above, so the sides never overwrite a corner.
  const int64_t j0 = std::max<int64_t>(1, -y);
  const int64_t j1 = std::min<int64_t>(static_cast<int64_t>(Height) - 1, static_cast<int64_t>(r.height) - y);
  for (int64_t i = j0; i < j1; ++i) {
    if ((v + i) % 3 != 2) continue;
    set(x, y + i, VERTICAL, Color);
    set(right, y + i, VERTICAL, Color);
  }
}

}  // namespace glyphrun
