// The filled bar's easing and cells.
#include "ui/FilledProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// The first character's glyph; nothing (a transparent cell) for an empty symbol.
int SymbolGlyph(const std::u16string& symbol) {
  // Only the first UTF-16 unit counts; longer symbols lose the rest.
  return symbol.empty() ? -1 : SpecialSymbols::Map(symbol[0]);
}

}  // namespace

void FilledProgressBar::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  topSymbol = f.String("topSymbol", topSymbol);
  bottomSymbol = f.String("bottomSymbol", bottomSymbol);
  leftSymbol = f.String("leftSymbol", leftSymbol);
  rightSymbol = f.String("rightSymbol", rightSymbol);
  ReadColorField(f, "borderColor", borderColor);
  lerpSpeed = f.Float("lerpSpeed", lerpSpeed);
  ReadStringField(f, "label", label);
  isRainbow = f.Bool("isRainbow", isRainbow);
  ReadColorField(f, "barFillColor", barFillColor);
  ReadColorField(f, "targetFillColor", targetFillColor);
  percent = f.Float("percent", percent);
  targetPercent_ = f.Float("targetPercent", targetPercent_);
}

void FilledProgressBar::Update() {
  // Easing by a share of the remaining distance slows down without quite arriving, so the last
  // 0.02 is jumped. The colour jumps with it, which means a new fill colour on a bar already at
  // its target shows at once.
  if (std::fabs(percent - targetPercent_) < 0.02f) {
    percent = targetPercent_;
    barFillColor = targetFillColor;
    return;
  }
  // Limited to 1 so that a long frame lands on the target instead of passing it. With lerpSpeed 4
  // and a frame of 0.05 s, t is 0.2, and a bar at 0.5 heading for 1 moves to 0.6.
  const float t = std::clamp(Utils::deltaTime() * lerpSpeed, 0.0f, 1.0f);
  percent += (targetPercent_ - percent) * t;
  barFillColor = engine::Color::LerpUnclamped(barFillColor, targetFillColor, t);
}

void FilledProgressBar::SetCellFill(AsciiRenderProcedural& r, int x, int y, const engine::Color& color) {
  const AsciiRenderProcedural::Clip& clip = r.clip();
  if (x < clip.left || x >= r.width - clip.right) return;
  AsciiCellProcedural* cell = r.GetCell(x, y);
  if (!cell) return;
  // Writes the colours straight into the cell and leaves its glyph, so text already there stays
  // readable over the fill.
  cell->backgroundColor = color;
  cell->foregroundColor = Luminance(color) >= 0.5f ? ColorConstants::black : ColorConstants::white;
}

void FilledProgressBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  // The inner cells, without the two side columns.
  const int n = Width - 2;
  label.Draw(r, x, y);
  const int left = SymbolGlyph(leftSymbol);
  const int right = SymbolGlyph(rightSymbol);
  if (left >= 0) r.SetCell(x, y + 1, left, borderColor);
  if (right >= 0) r.SetCell(x + Width - 1, y + 1, right, borderColor);
  const int top = SymbolGlyph(topSymbol);
  const int bottom = SymbolGlyph(bottomSymbol);
  // Column 0 belongs to the left side, hence the start at 1. The bounds also keep the loop to
  // columns on the grid, however wide the bar is.
  const int64_t first = std::max<int64_t>(1, -static_cast<int64_t>(x));
  const int64_t last = std::min<int64_t>(n, static_cast<int64_t>(r.width) - x - 1);
  for (int64_t i = first; i <= last; ++i) {
    if (top >= 0) r.SetCell(static_cast<int>(x + i), y, top, borderColor);
    if (bottom >= 0) r.SetCell(static_cast<int>(x + i), y + 2, bottom, borderColor);
  }
  // No inner cells means nothing to fill, and the rainbow colour is never asked for with a count
  // of zero.
  if (n <= 0) return;
  // With Width 12 there are 10 inner cells; percent 0.37 gives p 3.7, so three cells are full and
  // the fourth takes the colour at 0.7 strength.
  const float p = std::clamp(percent, 0.0f, 1.0f) * static_cast<float>(n);
  const int whole = TruncateToInt(std::floor(p));
  auto fill = [&](int i) { return isRainbow ? AsciiString::GetRainbowColor(i, n) : barFillColor; };
  const int shown = static_cast<int>(std::min<int64_t>(whole, static_cast<int64_t>(r.width) - x));
  for (int i = 0; i < shown; ++i) SetCellFill(r, x + 1 + i, y + 1, fill(i));
  // At 100 percent whole equals n, and a part cell there would land on the right side's column.
  if (whole < n) SetCellFill(r, x + 1 + whole, y + 1, fill(whole) * (p - static_cast<float>(whole)));
}

}  // namespace glyphrun
