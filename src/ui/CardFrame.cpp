// The corner cards' frame and flash.
#include "ui/CardFrame.h"

#include <algorithm>

#include "foundation/ColorConstants.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun::CardFrame {

// Paints a framed black card and, as a separate pass, lightens a rectangle towards white.
// DrawBorder writes the interior too, so a card's contents must be drawn after it. SetBrightness
// works on the colours it finds, so it belongs after both.
void DrawBorder(AsciiRenderProcedural& r, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      const bool top = j == 0, bottom = j == height - 1, left = i == 0, right = i == width - 1;
      char16_t c = u' ';
      // Corners are tested before edges, and left before right: a card one column wide gets the
      // left corners.
      if (top && left) c = u'┌';
      else if (top && right) c = u'┐';
      else if (bottom && left) c = u'└';
      else if (bottom && right) c = u'┘';
      else if (top || bottom) c = u'─';
      else if (left || right) c = u'│';
      r.SetCell(x + i, y + j, SpecialSymbols::Map(c), ColorConstants::darkGrey, ColorConstants::black);
    }
  }
}

void SetBrightness(AsciiRenderProcedural& r, int x, int y, int width, int height, float percent) {
  // The scale is 0 to 1 despite the name, so 50 counts as full white.
  const float t = std::clamp(percent, 0.0f, 1.0f);
  const engine::Color white = ColorConstants::white;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      AsciiCellProcedural* cell = r.GetCell(x + i, y + j);
      if (!cell) continue;
      // The result is written back, so calls add up: two at 0.5 take black to 0.75.
      cell->SetForeground(engine::Color::LerpUnclamped(cell->GetForeground(), white, t));
      cell->SetBackground(engine::Color::LerpUnclamped(cell->GetBackground(), white, t));
    }
  }
}

}  // namespace glyphrun::CardFrame
