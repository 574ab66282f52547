// The tiling draw: only the part of the area inside the grid and its clip is walked.
#include "render/sprites/TilingAsciiSprite.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/TemplateFields.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t Mod(int64_t a, int64_t n) {
  const int64_t m = a % n;
  return m < 0 ? m + n : m;
}

// AsciiData::IsUnset's test (every channel zero), inline for the per-cell walk.
bool Unset(const engine::Color& c) {
  const float dr = c.r - 0.0f;
  const float dg = c.g - 0.0f;
  const float db = c.b - 0.0f;
  const float da = c.a - 0.0f;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Puts back the renderer's default foreground however the draw ends.
class DefaultForegroundScope {
 public:
  explicit DefaultForegroundScope(AsciiRenderProcedural& r) : r_(r), saved_(r.defaultForegroundColor) {}
  ~DefaultForegroundScope() { r_.defaultForegroundColor = saved_; }
  DefaultForegroundScope(const DefaultForegroundScope&) = delete;
  DefaultForegroundScope& operator=(const DefaultForegroundScope&) = delete;

 private:
  AsciiRenderProcedural& r_;
  engine::Color saved_;
};

}  // namespace

void TilingAsciiSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  scrollX = f.Int("scrollX", scrollX);
  scrollY = f.Int("scrollY", scrollY);
  copyRendererWidth = f.Bool("copyRendererWidth", copyRendererWidth);
  tilingX = f.Bool("tilingX", tilingX);
  tilingY = f.Bool("tilingY", tilingY);
}

void TilingAsciiSprite::Load() {
  const int configuredWidth = width;
  const int configuredHeight = height;
  AsciiSprite::Load();
  if (configuredWidth > 0) width = configuredWidth;
  if (configuredHeight > 0) height = configuredHeight;
}

void TilingAsciiSprite::Draw(AsciiRenderProcedural& r, int x, int y) {
  Draw(r, x, y, 1.0f, ColorConstants::white);
}

void TilingAsciiSprite::Draw(AsciiRenderProcedural& r, int x, int y, float /*colorMultiply*/,
                             const engine::Color& /*tint*/) {
  if (copyRendererWidth) {
    width = r.width;
    x = 0;
  }
  {
    const DefaultForegroundScope restore(r);
    if (!AsciiData::IsWhite(colorOverride)) {
      r.defaultForegroundColor = colorOverride;
    } else if (colorMode == ColorMode::Dark) {
      r.defaultForegroundColor = ColorConstants::lightGrey;
    } else if (colorMode == ColorMode::Darker) {
      r.defaultForegroundColor = ColorConstants::darkGrey;
    }
    DoDraw(r, x, y);
  }
  if (data) JoinRenderFrameHistory();
  FireOnDraw(r, x, y);
}

void TilingAsciiSprite::DoDraw(AsciiRenderProcedural& r, int x, int y) {
  AsciiData::Page* page = GetCurrentPage();
  if (!data || !page || page->Data().width() <= 0 || page->Data().height() <= 0) return;
  const CellGrid<int>& glyphs = page->Data();
  const int64_t columns = glyphs.width();
  const int64_t rows = glyphs.height();
  const AsciiRenderProcedural::Clip& clip = r.clip();
  const int64_t left = std::max(clip.left, 0);
  const int64_t right = static_cast<int64_t>(r.width) - std::max(clip.right, 0);
  const int64_t top = std::max(clip.top, 0);
  const int64_t bottom = static_cast<int64_t>(r.height) - std::max(clip.bottom, 0);
  const int64_t areaX = static_cast<int64_t>(x) - pivotX;
  const int64_t areaY = static_cast<int64_t>(y) - pivotY;

  // On grids wider than the base the pattern stays centred.
  const int64_t startX =
      tilingX ? Mod(scrollX - FloorDiv(static_cast<int64_t>(r.width) - BASE_COLUMNS, 2), columns) : scrollX;
  const int64_t startY = tilingY ? Mod(scrollY, rows) : scrollY;
  // Walk only the columns and rows of the area that can be written.
  const int64_t firstColumn = std::max(areaX, left);
  const int64_t endColumn = std::min(areaX + std::max(width, 0), right);
  const int64_t firstRow = std::max(areaY, top);
  const int64_t endRow = std::min(areaY + std::max(height, 0), bottom);
  const engine::Color defaultFg = r.defaultForegroundColor;
  const engine::Color defaultBg = r.defaultBackgroundColor;
  const bool layered = !AsciiData::IsUnset(page->layerColor);
  const bool ownFg = page->fgColors && page->fgColors->width() == columns && page->fgColors->height() == rows;
  const bool ownBg = page->bgColors && page->bgColors->width() == columns && page->bgColors->height() == rows;

  // The walk reads the grid's columns directly (what GetCell reads, with its bounds) and steps
  // the source row instead of dividing for it: a background covers every cell every frame.
  const std::vector<std::vector<AsciiCellProcedural*>>& cells = r.GetAllCells();
  const int64_t gridColumns = static_cast<int64_t>(cells.size());
  for (int64_t column = firstColumn; column < endColumn && column < gridColumns; ++column) {
    int64_t sx = startX + (column - areaX);
    if (tilingX) {
      sx = Mod(sx, columns);
    } else if (sx < 0 || sx >= columns) {
      continue;
    }
    const std::vector<AsciiCellProcedural*>& gridColumn = cells[static_cast<std::size_t>(column)];
    const int64_t lastRow = std::min(endRow, static_cast<int64_t>(gridColumn.size()));
    // A page keeps each column's cells together (column by column), so the source column is
    // read by row from its first cell; the colour grids have the page's size (checked above).
    const int i = static_cast<int>(sx);
    const int* glyphColumn = &glyphs.At(i, 0);
    const engine::Color* fgColumn = ownFg ? &page->fgColors->At(i, 0) : nullptr;
    const engine::Color* bgColumn = ownBg ? &page->bgColors->At(i, 0) : nullptr;
    int64_t sy = startY + (firstRow - areaY);
    if (tilingY) sy = Mod(sy, rows);
    for (int64_t row = firstRow; row < lastRow; ++row, ++sy) {
      if (tilingY) {
        if (sy == rows) sy = 0;
      } else if (sy < 0 || sy >= rows) {
        continue;
      }
      const auto j = static_cast<std::size_t>(sy);
      const int glyph = glyphColumn[j];
      if (glyph == -1) continue;
      AsciiCellProcedural* cell = gridColumn[static_cast<std::size_t>(row)];
      if (!cell) continue;
      engine::Color fg = defaultFg;
      if (fgColumn && !Unset(fgColumn[j])) {
        fg = fgColumn[j];
      } else if (layered) {
        fg = page->layerColor;
      }
      const engine::Color bg = bgColumn && !Unset(bgColumn[j]) ? bgColumn[j] : defaultBg;
      // Unlike the plain sprite the background is always painted. A character outside the
      // atlas goes to the overlay as the renderer's own setter would put it.
      if (glyph >= 256) {
        cell->SetValue(SpecialSymbols::CLEAR, fg, bg);
        cell->unicodeValue = static_cast<char16_t>(glyph & 0xFFFF);
        cell->unicodeText.clear();
      } else {
        cell->SetValue(glyph, fg, bg);
        cell->unicodeValue = 0;
      }
    }
  }
}

}  // namespace glyphrun
