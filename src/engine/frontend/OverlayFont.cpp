// FreeType faces of the overlay, in the order they are asked for a character.
#include "engine/frontend/OverlayFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "engine/frontend/Display.h"

namespace engine {

namespace {

// Opens a fixed list of font files once and renders single characters into coverage bitmaps. The
// order of this list is the priority: Render tries the opened faces in turn and moves on when one
// lacks the character or fails to draw it. PixelSize chooses the size to ask for, and Place turns
// the glyph's metrics into a top-left pixel. Render changes the size and glyph slot of shared
// faces, so calls must not overlap across threads.
constexpr const char* FONT_FILES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",         // fonts-dejavu-core
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",                 // fonts-thai-tlwg
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",  // fonts-noto-cjk
    "/usr/share/fonts/opentype/unifont/unifont.otf",           // fonts-unifont
};

// FreeType handles are pointers to its own records, so the smart pointers below must release them
// through the library instead of delete.
struct LibraryDeleter {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};

}  // namespace

struct OverlayFont::Fonts {
  // Faces are declared after the library so that they are released first.
  std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> library;
  // FT_Done_FreeType also destroys the library's remaining faces, so closing a face after it would
  // release that face twice.
  std::vector<std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>> faces;
};

OverlayFont::OverlayFont() : fonts_(std::make_unique<Fonts>()) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Write(LogSeverity::Error, "FreeType failed to start: the Unicode overlay draws nothing");
    // The face list stays empty, so HasFonts answers false and Render returns nothing.
    return;
  }
  fonts_->library.reset(library);
  std::string missing;
  for (const char* file : FONT_FILES) {
    FT_Face face = nullptr;
    // Face 0 is the first in the file, which matters for a .ttc collection holding several.
    if (FT_New_Face(library, file, 0, &face) == 0) {
      fonts_->faces.emplace_back(face);
    } else {
      missing += std::string(missing.empty() ? "" : ", ") + file;
    }
  }
  if (!missing.empty()) Log::Write(LogSeverity::Warning, "Unicode overlay fonts not found: " + missing);
}

OverlayFont::~OverlayFont() = default;

OverlayFont& OverlayFont::Shared() {
  static OverlayFont font;
  return font;
}

bool OverlayFont::HasFonts() const {
  return !fonts_->faces.empty();
}

std::optional<OverlayFont::Glyph> OverlayFont::Render(char32_t c, int pixelSize, bool bold) {
  if (pixelSize <= 0 || pixelSize > 512) return std::nullopt;
  for (auto& owned : fonts_->faces) {
    FT_Face face = owned.get();
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    // Index 0 is the font's missing-character glyph; accepting it would draw a placeholder instead
    // of trying the next font.
    if (index == 0) continue;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) continue;
    // Embedded bitmaps are refused so that an outline is loaded. Emboldening has to happen between
    // this load and the rendering, while the slot still holds that outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
    if (bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& b = face->glyph->bitmap;
    Glyph g;
    g.width = static_cast<int>(b.width);
    g.height = static_cast<int>(b.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    // FreeType gives these metrics in 64ths of a pixel: 704 >> 6 is 11. The shift rounds down, so
    // a descender of -200 becomes -4.
    g.advance = static_cast<int>(face->glyph->advance.x >> 6);
    g.ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    g.descender = static_cast<int>(face->size->metrics.descender >> 6);
    g.alpha.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int y = 0; b.buffer && y < g.height; ++y) {
      // Source rows lie pitch bytes apart, which need not equal the width, so they are copied one
      // by one into tightly packed rows. A blank glyph such as a space has no pixels to copy but
      // still returns its advance.
      const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
      std::copy(row, row + g.width, g.alpha.begin() + static_cast<ptrdiff_t>(y) * g.width);
    }
    return g;
  }
  return std::nullopt;
}

int OverlayFont::PixelSize(const OverlayText& o, float cellWidth) {
  // A font size of 1.4 in cells 12 pixels wide gives 16.8, rounded to 17.
  return std::max(1, static_cast<int>(std::nearbyint(o.fontSize * cellWidth)));
}

OverlayFont::Placement OverlayFont::Place(const Glyph& g, bool isMark, float cellX, float cellY,
                                          float cellWidth, float cellHeight) {
  const float anchor = cellX + (isMark ? cellWidth : cellWidth * 0.5f);
  // In a 12 pixel cell at x = 0, a base with advance 10 starts its pen at 6 - 5 = 1. A mark with
  // advance 0 starts at 12, and a negative left bearing then draws it back over the base.
  const float penX = anchor - static_cast<float>(g.advance) * 0.5f;
  // The descender is negative and y grows downwards. With cell height 24, ascender 16 and
  // descender -4 the baseline is 18 below the cell's top, so the font's extent runs from 2 to 22
  // with equal space above and below.
  const float baseline = cellY + (cellHeight + static_cast<float>(g.ascender + g.descender)) * 0.5f;
  return Placement{static_cast<int>(std::nearbyint(penX + static_cast<float>(g.left))),
                   static_cast<int>(std::nearbyint(baseline - static_cast<float>(g.top)))};
}

}  // namespace engine
