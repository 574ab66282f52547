// atlasgen OUTDIR: draws the grid's glyph atlases (16 x 16 tiles, glyph g at column g % 16,
// row g / 16 from the top) for each cell size, regular and bold, as white on transparent.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "atlasgen/BoxDrawing.h"
#include "engine/frontend/Png.h"
#include "render/grid/GlyphMap.h"

namespace {

// Order is priority: DrawFromFont takes the first face that has the character, so a later font
// only fills gaps left by the ones before it.
const char* const REGULAR_FONTS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/unifont/unifont.otf",
    "/usr/share/fonts/opentype/unifont/unifont_upper.otf",
};
const char* const BOLD_FONTS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/unifont/unifont.otf",
    "/usr/share/fonts/opentype/unifont/unifont_upper.otf",
};

// Lets unique_ptr release a face through FreeType. The library must still be alive when this runs,
// which is why main keeps its face lists in an inner block.
struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// A path that fails to open is skipped without a message, so the result may be shorter than the
// list, or empty, but keeps its order.
std::vector<Face> OpenFaces(FT_Library lib, const char* const* paths, size_t count) {
  std::vector<Face> faces;
  for (size_t i = 0; i < count; ++i) {
    FT_Face f = nullptr;
    if (FT_New_Face(lib, paths[i], 0, &f) == 0) faces.emplace_back(f);
  }
  return faces;
}

// Renders one character into the cell, shrinking the font until the glyph fits.
bool DrawFromFont(const std::vector<Face>& faces, char16_t c, atlasgen::Cell& cell) {
  for (const Face& face : faces) {
    const FT_UInt index = FT_Get_Char_Index(face.get(), c);
    // Index 0 is FreeType's missing glyph, so the next face gets its turn.
    if (index == 0) continue;
    // Size so that the font's line fills the cell height and a monospace advance its width.
    const double lineUnits = static_cast<double>(face->ascender - face->descender);
    // With a 24-pixel cell, 2048 units per em and a 2400-unit line, 24 * 2048 / 2400 = 20.48, so
    // the search starts at 20.
    int px = static_cast<int>(std::floor(cell.height * face->units_per_EM / lineUnits));
    for (; px >= 6; --px) {
      FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(px));
      if (FT_Load_Glyph(face.get(), index, FT_LOAD_DEFAULT) != 0) break;
      const int advance = static_cast<int>(face->glyph->advance.x >> 6);
      if (advance <= cell.width && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        // A bitmap one column wider than the cell still counts as fitting; the bounds check in the
        // copy loop below cuts off what sticks out.
        if (static_cast<int>(bm.width) <= cell.width + 1) break;
      }
    }
    // When no size down to 6 fits, the loop leaves px at 5; the glyph is then drawn at 6 and
    // clipped.
    if (px < 6) px = 6;
    FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(px));
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(face->size->metrics.descender >> 6);
    // Centres the font's line in the cell. Metrics are in 1/64 pixel, hence the shifts, and
    // descender is negative: height 24, ascender 17 and descender -5 give (24 - 22) / 2 + 17 = 18.
    const int baseline = (cell.height - (ascender - descender)) / 2 + ascender;
    const int advance = static_cast<int>(slot->advance.x >> 6);
    const int originX = (cell.width - advance) / 2;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const int x = originX + slot->bitmap_left + static_cast<int>(col);
        // bitmap_top counts upward from the baseline while cell rows count downward, so it is
        // subtracted.
        const int y = baseline - slot->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) continue;
        // Rows are pitch bytes apart, which can be more than the bitmap's width.
        const uint8_t v = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
        uint8_t& dst = cell.coverage[static_cast<size_t>(y) * cell.width + x];
        dst = std::max(dst, v);
      }
    }
    return true;
  }
  return false;
}

// Glyphs are drawn one by one into a fresh zeroed cell, because drawing keeps the larger coverage
// and would otherwise mix with the previous glyph. A character no font has is reported and leaves
// its tile transparent, without failing the atlas.
bool WriteAtlas(const std::string& path, const std::vector<Face>& faces, int cw, int ch, bool bold) {
  engine::Image atlas;
  atlas.width = cw * 16;
  atlas.height = ch * 16;
  atlas.rgba.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
  for (int g = 0; g < 256; ++g) {
    const char16_t c = glyphrun::SpecialSymbols::ReverseMap(g);
    atlasgen::Cell cell{cw, ch, std::vector<uint8_t>(static_cast<size_t>(cw) * ch, 0)};
    if (c != u' ' && !atlasgen::DrawBoxCharacter(c, cell, bold) && !DrawFromFont(faces, c, cell)) {
      std::fprintf(stderr, "atlasgen: no font has U+%04X (glyph %d)\n", static_cast<unsigned>(c), g);
    }
    // Glyph 35 in 12 x 24 cells lands at column 3, row 2, so at pixel (36, 48).
    const int ox = (g % 16) * cw;
    const int oy = (g / 16) * ch;
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) {
        uint8_t* p = atlas.Pixel(ox + x, oy + y);
        p[0] = p[1] = p[2] = 255;
        // Coverage goes into alpha alone; the colour is white even where the pixel is fully
        // transparent.
        p[3] = cell.coverage[static_cast<size_t>(y) * cw + x];
      }
    }
  }
  return engine::WritePng(path, atlas);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: atlasgen OUTDIR\n");
    return 2;
  }
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr, "atlasgen: FreeType failed to start\n");
    return 1;
  }
  int status = 0;
  {
    const auto regular = OpenFaces(lib, REGULAR_FONTS, std::size(REGULAR_FONTS));
    const auto bold = OpenFaces(lib, BOLD_FONTS, std::size(BOLD_FONTS));
    if (regular.empty() || bold.empty()) {
      std::fprintf(stderr, "atlasgen: no font found (install fonts-dejavu-core and fonts-unifont)\n");
      status = 1;
    }
    const int sizes[][2] = {{12, 24}, {16, 32}, {20, 40}};
    for (const auto& s : sizes) {
      if (status) break;
      const std::string base =
          std::string(argv[1]) + "/Grid" + std::to_string(s[0]) + "x" + std::to_string(s[1]);
      // The first failed write ends the run with status 1; atlases already written stay in place.
      if (!WriteAtlas(base + ".png", regular, s[0], s[1], false) ||
          !WriteAtlas(base + "Bold.png", bold, s[0], s[1], true)) {
        status = 1;
      }
    }
  }
  // Runs after the block above has destroyed both face lists, since FreeType frees the remaining
  // faces here and a later FT_Done_Face would touch freed memory.
  FT_Done_FreeType(lib);
  return status;
}
