// Rasterises the Unicode overlay's characters with FreeType from Debian's fonts: the first
// of a fixed list that has the character draws it (Latin, Cyrillic and symbols, then
// Thai, then Chinese, Japanese and Korean, then a last-resort font with almost everything).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct OverlayText;

class OverlayFont {
 public:
  struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    int advance = 0;
    int ascender = 0;            // of the font that drew it, at this size
    int descender = 0;           // negative: below the baseline
    std::vector<uint8_t> alpha;  // coverage, width x height, rows from the top
  };

  // Where one character of an overlay entry lands in a cell of cellWidth x cellHeight
  // pixels whose top-left corner is (cellX, cellY).
  struct Placement {
    int x = 0;  // bitmap's top-left corner
    int y = 0;
  };

  // Opened on first use; the fonts that are missing are skipped (logged once).
  [[nodiscard]] static OverlayFont& Shared();

  // The glyph of c at pixelSize, or nothing when no font has it.
  [[nodiscard]] std::optional<Glyph> Render(char32_t c, int pixelSize, bool bold);
  [[nodiscard]] bool HasFonts() const;

  // The pixel size of an entry's characters in cells cellWidth pixels wide.
  [[nodiscard]] static int PixelSize(const OverlayText& o, float cellWidth);
  // The base (first character) is centred on the cell, marks on its right edge; each is
  // centred vertically by its own font's ascender and descender.
  [[nodiscard]] static Placement Place(const Glyph& g, bool isMark, float cellX, float cellY, float cellWidth,
                                       float cellHeight);

  OverlayFont(const OverlayFont&) = delete;
  OverlayFont& operator=(const OverlayFont&) = delete;
  ~OverlayFont();

 private:
  struct Fonts;
  OverlayFont();
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
