// One sprite page: the two row readers, colour chunks in and out, the row writer, editing,
// mirrored copies and the page draw into the grid.
#include <algorithm>
#include <type_traits>
#include <utility>

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiUtils.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiData.h"

namespace glyphrun {

using engine::Color;
using Page = AsciiData::Page;

namespace {

// Both sides count: a page of no columns but many rows is refused as well.
bool WithinPageLimit(size_t width, size_t height) {
  const auto limit = static_cast<size_t>(AsciiData::MAX_PAGE_CELLS);
  // Bounding each side first keeps the product below within a 64-bit size_t. A page of 256 x 256
  // cells gives 65536 and passes, while 257 x 256 gives 65792 and is refused.
  if (width > limit || height > limit) return false;
  return std::max<size_t>(width, 1) * std::max<size_t>(height, 1) <= limit;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // A carriage return with a line feed behind it is one break, so "A\r\nB\rC" gives three lines
    // and no empty one between A and B.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Pushed even when empty, so there is always at least one line. FromTextV2 needs that when it
  // subtracts the skipped line from the count.
  lines.push_back(text.substr(start));
  return lines;
}

std::u16string ColorText(const Color& c) {
  return Format(u"RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c.r, c.g, c.b, c.a);
}

void StoreColor(std::optional<CellGrid<Color>>& grid, int width, int height, int x, int y, const Color& c) {
  // An unset colour is not stored, so a chunk with only a foreground neither wipes a background
  // painted earlier nor creates a background grid.
  if (AsciiData::IsUnset(c)) return;
  if (!grid || grid->width() != width || grid->height() != height)
    grid.emplace(width, height, Color(0, 0, 0, 0));
  grid->At(x, y) = c;
}

// Editing one cell: an unset colour never creates a grid, a set one makes it to the page size.
void SetColorAt(std::optional<CellGrid<Color>>& grid, const CellGrid<int>& data, int x, int y,
                const Color& c) {
  if (!data.Contains(x, y)) throw engine::IndexOutOfRangeError();
  if (!grid || grid->width() != data.width() || grid->height() != data.height()) {
    // On a grid that fits the page the unset colour does get stored below, which is how a cell's
    // colour is cleared.
    if (AsciiData::IsUnset(c)) return;
    grid.emplace(data.width(), data.height(), Color(0, 0, 0, 0));
  }
  grid->At(x, y) = c;
}

// Swaps each glyph for its mirrored shape but leaves it in its cell; the mirrored positions come
// from Draw, which walks the columns or rows backwards.
CellGrid<int> Mirrored(const CellGrid<int>& data, int (*flip)(int)) {
  CellGrid<int> out = data;
  for (int x = 0; x < out.width(); ++x) {
    for (int y = 0; y < out.height(); ++y) {
      int& g = out.At(x, y);
      // -1 marks an empty cell and is no glyph, so it must not reach the flip function.
      if (g != -1) g = flip(g);
    }
  }
  return out;
}

}  // namespace

void Page::SetData(CellGrid<int> data) {
  data_ = std::move(data);
  width = data_.width();
  height = data_.height();
  // The mirrored copies were made from the old glyphs and must go, or a flipped page would still
  // draw them. The colour grids stay, and Draw passes over them if their size no longer fits.
  dataFlipX_.reset();
  dataFlipY_.reset();
  dataFlip180_.reset();
}

// Builds only the copy the current flips need and keeps it until SetData, so changing flipX or
// flipY later needs no reset.
void Page::InitFlipData() {
  if (flipX && flipY) {
    if (!dataFlip180_) dataFlip180_ = Mirrored(data_, &AsciiUtils::FlipSymbol180);
  } else if (flipX) {
    if (!dataFlipX_) dataFlipX_ = Mirrored(data_, &AsciiUtils::FlipSymbolHorizontally);
  } else if (flipY) {
    if (!dataFlipY_) dataFlipY_ = Mirrored(data_, &AsciiUtils::FlipSymbolVertically);
  }
}

// The reference points into the page itself, so it must not be held across a SetData call.
const CellGrid<int>& Page::GetDataWithFlips() {
  InitFlipData();
  if (flipX && flipY) return *dataFlip180_;
  if (flipX) return *dataFlipX_;
  if (flipY) return *dataFlipY_;
  return data_;
}

bool Page::FromTextV2(std::u16string_view text, bool skipFirstLine) {
  // Trailing line breaks go first, so the break before the next "%%" does not turn into a row. An
  // empty last row therefore has to be written as "#".
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u'\n') --end;
  while (end > 0 && text[end - 1] == u'\r') --end;
  const std::vector<std::u16string_view> lines = SplitLines(text.substr(0, end));
  // Only the separator's own line is there: the page is read as 0 x 0 and still counts as a frame.
  if (skipFirstLine && lines.size() == 1) {
    SetData({});
    return true;
  }
  const size_t first = skipFirstLine ? 1 : 0;
  const size_t rows = lines.size() - first;
  size_t columns = 0;
  for (size_t i = first; i < lines.size(); ++i) columns = std::max(columns, lines[i].size());
  // Tested before the grid is allocated and before SetData, so a refused text costs no memory for
  // cells and leaves the page as it was.
  if (!WithinPageLimit(columns, rows)) return false;

  // Filled with -1, so lines shorter than the widest one end in empty cells.
  CellGrid<int> grid(static_cast<int>(columns), static_cast<int>(rows), -1);
  for (size_t y = 0; y < rows; ++y) {
    const std::u16string_view line = lines[first + y];
    for (size_t x = 0; x < line.size(); ++x) {
      const char16_t c = line[x];
      if (c == u'#') continue;
      const int glyph = SpecialSymbols::Map(c);
      // A character without a mapping keeps its own code. Draw tells the two kinds apart by value:
      // below 256 is a glyph index, anything above is drawn as a character.
      grid.At(static_cast<int>(x), static_cast<int>(y)) = glyph == -1 ? static_cast<int>(c) : glyph;
    }
  }
  SetData(std::move(grid));
  return true;
}

bool Page::FromText(std::u16string_view text) {
  // A row runs from a "%" to the last "#" before the next "%"; a "%" without one ends the page.
  std::vector<std::u16string_view> rows;
  size_t pos = text.find(u'%');
  while (pos != std::u16string_view::npos) {
    const size_t next = text.find(u'%', pos + 1);
    const size_t segmentEnd = next == std::u16string_view::npos ? text.size() : next;
    const std::u16string_view segment = text.substr(pos + 1, segmentEnd - pos - 1);
    // The last "#" closes the row, so earlier ones remain content: "%A#B#" gives the row "A#B",
    // whose middle cell ConvertSymbol makes empty.
    const size_t closing = segment.rfind(u'#');
    if (closing == std::u16string_view::npos) break;
    rows.push_back(segment.substr(0, closing));
    pos = next;
  }
  size_t columns = 0;
  for (const auto& r : rows) columns = std::max(columns, r.size());
  if (!WithinPageLimit(columns, rows.size())) return false;

  CellGrid<int> grid(static_cast<int>(columns), static_cast<int>(rows.size()), 0);
  for (size_t y = 0; y < rows.size(); ++y) {
    // A row shorter than the page keeps glyph 0 in all its cells.
    if (rows[y].size() != columns) continue;
    for (size_t x = 0; x < columns; ++x) {
      grid.At(static_cast<int>(x), static_cast<int>(y)) = ConvertSymbol(rows[y][x]);
    }
  }
  SetData(std::move(grid));
  return true;
}

// Works in two passes: the first clamps every chunk and adds up the cells, the second paints. A
// refusal in the first pass therefore leaves both colour grids untouched.
bool Page::PopulateColors(const std::vector<ColorChunk>* chunks) {
  // Nothing to paint is no failure, so this returns true; false is kept for the limit and makes
  // AddPage drop all pages.
  if (!chunks || width <= 0 || height <= 0 || data_.width() != width || data_.height() != height) return true;
  struct Span {
    int x0, x1, y0, y1;
  };
  std::vector<Span> spans;
  int64_t painted = 0;
  for (const ColorChunk& c : *chunks) {
    // Open or outside bounds are pulled onto the page. With a width of 10, bounds of -1 and -1
    // become 0 and 9, and a chunk at column 12 lands on column 9.
    const int x0 = std::clamp(std::max(c.x0, 0), 0, width - 1);
    const int x1 = std::clamp(c.x1 < 0 ? width - 1 : c.x1, 0, width - 1);
    const int y0 = std::clamp(std::max(c.y0, 0), 0, height - 1);
    const int y1 = std::clamp(c.y1 < 0 ? height - 1 : c.y1, 0, height - 1);
    if (x1 < x0 || y1 < y0 || (AsciiData::IsUnset(c.foreground) && AsciiData::IsUnset(c.background))) {
      // An empty span stands in for a chunk that paints nothing, because the second pass pairs
      // spans with chunks by index.
      spans.push_back({0, -1, 0, -1});
      continue;
    }
    // Overlapping chunks count in full each time, since each is painted. On a 200 x 200 page six
    // full chunks make 240000 cells and pass; a seventh makes 280000 and is refused.
    painted += static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1);
    if (painted > AsciiData::MAX_PAINTED_CELLS) return false;
    spans.push_back({x0, x1, y0, y1});
  }
  for (size_t k = 0; k < chunks->size(); ++k) {
    const ColorChunk& c = (*chunks)[k];
    const Span& s = spans[k];
    for (int x = s.x0; x <= s.x1; ++x) {
      for (int y = s.y0; y <= s.y1; ++y) {
        // Chunks are painted in list order, so where two overlap the later set colour wins.
        StoreColor(fgColors, width, height, x, y, c.foreground);
        StoreColor(bgColors, width, height, x, y, c.background);
      }
    }
  }
  return true;
}

int Page::WrittenWidth() const {
  int widest = 0;
  for (int y = 0; y < data_.height(); ++y) {
    int x = data_.width() - 1;
    while (x > 0 && data_.At(x, y) == -1) --x;
    // A last glyph of 32 is followed by a closing "#", hence the extra column: "A" and a space in
    // columns 0 and 1 are written as "A #", three wide. A row without columns counts 1 for its
    // lone "#".
    widest = std::max(widest, x < 0 ? 1 : (data_.At(x, y) == 32 ? x + 2 : x + 1));
  }
  return widest;
}

// Covers the set colours with rectangles, foreground first and then background. Each rectangle
// grows to the right, then downwards while the whole row below matches. If one colour fills
// columns 0 to 2 of row 0 and 0 to 1 of row 1, two chunks result.
std::vector<AsciiData::ColorChunk> Page::ProcessColorArraysToChunksOptimized() const {
  std::vector<ColorChunk> chunks;
  // Colours of the empty columns the row writer drops would be read back onto the last column.
  const int written = WrittenWidth();
  for (int pass = 0; pass < 2; ++pass) {
    const std::optional<CellGrid<Color>>& grid = pass == 0 ? fgColors : bgColors;
    if (!grid) continue;
    const int w = std::min(grid->width(), written);
    const int h = grid->height();
    CellGrid<char> visited(w, h, 0);
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        const Color color = grid->At(x, y);
        if (visited.At(x, y) || AsciiData::IsUnset(color)) continue;
        // Visited cells do not match, so rectangles of one pass never overlap. Colours are
        // compared with ColorConstants::Equal, and the chunk takes the colour of its first cell.
        auto same = [&](int cx, int cy) {
          return !visited.At(cx, cy) && ColorConstants::Equal(grid->At(cx, cy), color);
        };
        int x1 = x;
        while (x1 + 1 < w && same(x1 + 1, y)) ++x1;
        int y1 = y;
        while (y1 + 1 < h) {
          bool rowMatches = true;
          for (int cx = x; cx <= x1 && rowMatches; ++cx) rowMatches = same(cx, y1 + 1);
          if (!rowMatches) break;
          ++y1;
        }
        for (int cx = x; cx <= x1; ++cx) {
          for (int cy = y; cy <= y1; ++cy) visited.At(cx, cy) = 1;
        }
        // Only one of the two colours is set. A cell with both ends up in two chunks, and
        // StoreColor skips the unset half of each when they are read back.
        ColorChunk chunk;
        (pass == 0 ? chunk.foreground : chunk.background) = color;
        chunk.x0 = x;
        chunk.y0 = y;
        chunk.x1 = x1;
        chunk.y1 = y1;
        chunks.push_back(chunk);
      }
    }
  }
  if (!chunks.empty()) {
    Utils::Log(Format(u"[AsciiData.Page] Created {0} color chunks (fg: {1}, bg: {2})",
                      static_cast<int64_t>(chunks.size()), fgColors.has_value(), bgColors.has_value()));
  }
  return chunks;
}

std::u16string Page::MetaLine(int repeat) const {
  const bool colouredLayer = !AsciiData::IsUnset(layerColor) && !AsciiData::IsWhite(layerColor);
  if (repeat <= 1 && offsetX == 0 && offsetY == 0 && !colouredLayer && !fgColors && !bgColors) return {};
  // The record has to stay on one line, because FromText looks for the closing brace before the
  // first line break and takes what follows as rows.
  const SlimJson::CompactScope oneLine;
  SlimJson::BeginSerialization();
  if (repeat > 1) SlimJson::AddProperty(u"repeat", static_cast<int32_t>(repeat));
  if (offsetX != 0) SlimJson::AddProperty(u"x", static_cast<int32_t>(offsetX));
  if (offsetY != 0) SlimJson::AddProperty(u"y", static_cast<int32_t>(offsetY));
  if (colouredLayer) SlimJson::AddProperty(u"layerColor", layerColor);
  const std::vector<ColorChunk> chunks = ProcessColorArraysToChunksOptimized();
  if (!chunks.empty()) SlimJson::AddProperty(u"colors", chunks);
  std::u16string record = SlimJson::EndSerialization();
  // Colour grids holding nothing but unset colours get past the early return and add no property.
  // The bare "{}" that remains has two characters and counts as no record.
  return record.size() > 2 ? record : std::u16string();
}

std::u16string Page::SerializeWithMetadata(int repeat) const {
  const std::u16string meta = MetaLine(repeat);
  return meta.empty() ? SerializeOptimized() : meta + u"\n" + SerializeOptimized();
}

std::u16string Page::SerializeOptimized() const {
  std::u16string out;
  for (int y = 0; y < data_.height(); ++y) {
    std::u16string reversed;
    // The row is built from right to left, so the trailing cells to drop come first, and it is
    // turned round at the end.
    for (int x = data_.width() - 1; x >= 0; --x) {
      const int g = data_.At(x, y);
      if (reversed.empty()) {
        // Trailing empty cells are dropped; a trailing space gets a closing "#" so it survives.
        if (g == -1 && x != 0) continue;
        if (g == 32) {
          // Stored back to front, so it comes out as a space followed by "#". That "#" reads back
          // as one more empty column if no other row is as wide.
          reversed += u"# ";
          continue;
        }
      }
      const std::u16string cell = ConvertSymbol(g);
      reversed.append(cell.rbegin(), cell.rend());
    }
    if (y > 0) out += u'\n';
    // A row without cells is written as empty too, so that it stays a row.
    if (reversed.empty()) reversed = u"#";
    out.append(reversed.rbegin(), reversed.rend());
  }
  return out;
}

int Page::ConvertSymbol(char16_t c) {
  // A result of -1 from Map stays -1 here and makes the cell empty, whereas FromTextV2 puts in the
  // character's own code.
  return c == u'#' ? -1 : SpecialSymbols::Map(c);
}

std::u16string Page::ConvertSymbol(int glyph) {
  if (glyph == -1) return u"#";
  // Values above 255 are characters already, so they are written unchanged; lower ones are glyph
  // indexes and go back through the reverse map.
  if (glyph > 255) return std::u16string(1, static_cast<char16_t>(glyph));
  return std::u16string(1, SpecialSymbols::ReverseMap(glyph));
}

void Page::SetFgColorAt(int x, int y, const Color& c) {
  Utils::Log(Format(u"[AsciiData.Page] SetFgColorAt({0}, {1}, {2})", x, y, ColorText(c)));
  SetColorAt(fgColors, data_, x, y, c);
}

void Page::SetBgColorAt(int x, int y, const Color& c) {
  Utils::Log(Format(u"[AsciiData.Page] SetBgColorAt({0}, {1}, {2})", x, y, ColorText(c)));
  SetColorAt(bgColors, data_, x, y, c);
}

void Page::ResizePage(int expandLeft, int expandRight, int expandTop, int expandBottom) {
  // Added in 64 bits so that extreme arguments cannot overflow. Negative amounts crop: width 10
  // with -2 on the left and 1 on the right gives 9.
  const int64_t newWidth = static_cast<int64_t>(width) + expandLeft + expandRight;
  const int64_t newHeight = static_cast<int64_t>(height) + expandTop + expandBottom;
  // The test against 1 must come before the casts, since a negative size cast to size_t would
  // become a huge one.
  if (newWidth < 1 || newHeight < 1 ||
      !WithinPageLimit(static_cast<size_t>(newWidth), static_cast<size_t>(newHeight))) {
    Utils::LogWarning(
        Format(u"[AsciiData.Page] ResizePage: Invalid dimensions {0}x{1}", newWidth, newHeight));
    return;
  }
  const int w = static_cast<int>(newWidth);
  const int h = static_cast<int>(newHeight);
  // Copies a grid into one of the new size, shifted by the left and top amounts. With expandLeft
  // 2, column 0 moves to 2; with -1, column 0 is cut and column 1 becomes 0. New cells get the
  // fill value.
  auto moved = [&](const auto& old, auto fill) {
    std::remove_cvref_t<decltype(old)> grid(w, h, fill);
    for (int x = 0; x < old.width(); ++x) {
      for (int y = 0; y < old.height(); ++y) {
        const int64_t nx = static_cast<int64_t>(x) + expandLeft;
        const int64_t ny = static_cast<int64_t>(y) + expandTop;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h)
          grid.At(static_cast<int>(nx), static_cast<int>(ny)) = old.At(x, y);
      }
    }
    return grid;
  };
  // The colour grids move along with the glyphs, so colours stay on their cells and the sizes
  // still agree, without which Draw would ignore them. The page offsets do not change.
  if (fgColors) fgColors = moved(*fgColors, Color(0, 0, 0, 0));
  if (bgColors) bgColors = moved(*bgColors, Color(0, 0, 0, 0));
  SetData(moved(data_, -1));
  Utils::Log(Format(u"[AsciiData.Page] Resized to {0}x{1} (expand: L{2} R{3} T{4} B{5})", w, h, expandLeft,
                    expandRight, expandTop, expandBottom));
}

void Page::Draw(AsciiRenderProcedural& r, int x, int y, const Color& fallbackFg, const Color& fallbackBg,
                const Color& tint, const Color& add, float multiplier) {
  const CellGrid<int>& glyphs = GetDataWithFlips();
  // Offsets come from sprite text: wide enough that no sum overflows, and cells off the grid are skipped.
  const int64_t originX = flipX ? static_cast<int64_t>(x) - offsetX : static_cast<int64_t>(x) + offsetX;
  const int64_t originY = flipY ? static_cast<int64_t>(y) - offsetY : static_cast<int64_t>(y) + offsetY;
  const bool tinted = !AsciiData::IsUnset(tint);
  // Colours count only when their grid has the glyphs' size. The cells below are read with the
  // glyph's own i and j, so another size could put the index out of range.
  const bool ownFg = fgColors && fgColors->width() == glyphs.width() && fgColors->height() == glyphs.height();
  const bool ownBg = bgColors && bgColors->width() == glyphs.width() && bgColors->height() == glyphs.height();
  const bool layered = !AsciiData::IsUnset(layerColor);
  for (int i = 0; i < glyphs.width(); ++i) {
    const int64_t wideColumn = flipX ? originX - i : originX + i;
    if (wideColumn < 0 || wideColumn >= r.width) continue;
    const auto column = static_cast<int>(wideColumn);
    for (int j = 0; j < glyphs.height(); ++j) {
      const int glyph = glyphs.At(i, j);
      // Empty cells are skipped, so whatever was drawn there before shows through.
      if (glyph < 0) continue;
      const int64_t wideRow = flipY ? originY - j : originY + j;
      if (wideRow < 0 || wideRow >= r.height) continue;
      const auto row = static_cast<int>(wideRow);
      // The cell's own colour comes first, then the layer colour, then the caller's fallback.
      // Whichever is chosen has add applied before the multiplier and the tint last, so add is
      // scaled as well.
      Color fg = fallbackFg;
      if (ownFg && !AsciiData::IsUnset(fgColors->At(i, j))) {
        fg = fgColors->At(i, j);
      } else if (layered) {
        fg = layerColor;
      }
      fg = (add + fg) * multiplier;
      if (tinted) fg = fg * tint;
      // The background is used as it is: add, multiplier and tint act on the foreground only, and
      // the layer colour does not stand in for it.
      Color bg = fallbackBg;
      if (ownBg && !AsciiData::IsUnset(bgColors->At(i, j))) bg = bgColors->At(i, j);
      const bool withBg = !AsciiData::IsUnset(bg);
      // Without a background of its own the cell keeps the one beneath.
      if (glyph < 256 && withBg) {
        r.SetCell(column, row, glyph, fg, bg);
      } else if (glyph < 256) {
        r.SetCell(column, row, glyph, fg);
      } else if (withBg) {
        // The argument type picks the SetCell overload, so the cast is needed: without it the
        // character code would be passed as a glyph index.
        r.SetCell(column, row, static_cast<char16_t>(glyph), fg, bg);
      } else {
        r.SetCell(column, row, static_cast<char16_t>(glyph), fg);
      }
    }
  }
}

}  // namespace glyphrun
