// Software drawing of the grid for PNG dumps, the Unicode overlay included.
#include "engine/frontend/GridImage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/frontend/OverlayFont.h"

namespace engine {

namespace {
// Draws a finished frame on the CPU and writes it out as text and as a PNG. WriteGridDumps starts
// both: the text comes from GridText, the picture from LoadAtlas and RenderGridImage, which ends
// by letting DrawOverlay blend over the drawn cells. The cell size comes from the atlas, a sheet
// of 16 by 16 tiles, not from the view's camera or scale. Colours are mixed as floats from 0 to 1
// and pass through Channel, which clamps and rounds them to a byte: 0.5 gives 127.5 and is stored
// as 128.
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

const Image* LoadAtlas(const std::string& material) {
  // Keyed by asset path and kept for the whole run. Images sit behind unique_ptr, so a returned
  // pointer stays valid while more atlases are added.
  static std::map<std::string, std::unique_ptr<Image>> cache;
  auto it = cache.find(material);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<Image> image;
  if (const auto file = Assets::ResolveFile(material)) {
    image = std::make_unique<Image>();
    if (!ReadPng(file->string(), *image)) image.reset();
  } else {
    Log::Write(LogSeverity::Error, "Glyph atlas not found: " + material);
  }
  // A failure is kept as null too, so later calls neither read the file again nor repeat the
  // error.
  return cache.emplace(material, std::move(image)).first->second.get();
}

namespace {

// The overlay's characters, blended over the drawn cells in their colour.
void DrawOverlay(const FrameView& view, Image& out, int cw, int ch) {
  if (!view.overlay || view.overlay->empty()) return;
  OverlayFont& font = OverlayFont::Shared();
  for (const OverlayText& o : *view.overlay) {
    // Entries off the grid are skipped whole; a glyph that spills out of its cell is clipped at
    // the image edges alone.
    if (o.column < 0 || o.row < 0 || o.column >= view.columns || o.row >= view.rows) continue;
    const int size = OverlayFont::PixelSize(o, static_cast<float>(cw));
    const float a = std::clamp(o.color.a, 0.0f, 1.0f);
    size_t k = 0;
    bool first = true;
    while (k < o.text.size()) {
      const char32_t c = NextCodePoint(o.text, k);
      const auto g = font.Render(c, size, o.bold);
      // Position decides, not the kind of character: the first code point is the base even when no
      // font can draw it, because the flag is cleared before the skip below.
      const bool mark = !first;
      first = false;
      if (!g) continue;
      const OverlayFont::Placement p =
          OverlayFont::Place(*g, mark, static_cast<float>(o.column * cw), static_cast<float>(o.row * ch),
                             static_cast<float>(cw), static_cast<float>(ch));
      for (int gy = 0; gy < g->height; ++gy) {
        const int py = p.y + gy;
        if (py < 0 || py >= out.height) continue;
        for (int gx = 0; gx < g->width; ++gx) {
          const int px = p.x + gx;
          if (px < 0 || px >= out.width) continue;
          // Glyph coverage times the entry's opacity: an alpha byte of 128 at opacity 0.5 gives
          // about 0.25, so the pixel keeps three quarters of its colour.
          const float cov = g->alpha[static_cast<size_t>(gy) * g->width + gx] / 255.0f * a;
          if (cov <= 0) continue;
          uint8_t* q = out.Pixel(px, py);
          // The alpha byte is left alone, since the cell pass has already set it to 255.
          q[0] = Channel(q[0] / 255.0f * (1 - cov) + o.color.r * cov);
          q[1] = Channel(q[1] / 255.0f * (1 - cov) + o.color.g * cov);
          q[2] = Channel(q[2] / 255.0f * (1 - cov) + o.color.b * cov);
        }
      }
    }
  }
}

}  // namespace

Image RenderGridImage(const FrameView& view, const Image& atlas) {
  // An atlas of 192 x 384 pixels gives cells of 12 x 24.
  const int cw = atlas.width / 16;
  const int ch = atlas.height / 16;
  Image out;
  out.width = view.columns * cw;
  out.height = view.rows * ch;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      const int g = view.GlyphAt(x, y);
      const Color fg = view.ForegroundAt(x, y);
      const Color bg = view.BackgroundAt(x, y);
      // Glyph 65 lies in atlas column 65 % 16 = 1 and row 65 / 16 = 4, so with 12 x 24 cells its
      // tile starts at (12, 96). Glyph numbers must stay within 0 to 255 to fall inside the sheet.
      const int ax = (g % 16) * cw;
      const int ay = (g / 16) * ch;
      for (int py = 0; py < ch; ++py) {
        for (int px = 0; px < cw; ++px) {
          // The atlas supplies nothing but its alpha byte; the colour comes from the cell's
          // foreground.
          const float a = atlas.Pixel(ax + px, ay + py)[3] / 255.0f * std::clamp(fg.a, 0.0f, 1.0f);
          uint8_t* p = out.Pixel(x * cw + px, y * ch + py);
          p[0] = Channel(bg.r * (1 - a) + fg.r * a);
          p[1] = Channel(bg.g * (1 - a) + fg.g * a);
          p[2] = Channel(bg.b * (1 - a) + fg.b * a);
          p[3] = 255;
        }
      }
    }
  }
  // Has to follow the cell loop, which overwrites the pixels of every cell.
  DrawOverlay(view, out, cw, ch);
  return out;
}

std::string GridText(const FrameView& view) {
  std::vector<std::vector<const OverlayText*>> overlay(
      static_cast<size_t>(view.rows), std::vector<const OverlayText*>(view.columns, nullptr));
  if (view.overlay) {
    for (const OverlayText& o : *view.overlay) {
      if (o.row >= 0 && o.row < view.rows && o.column >= 0 && o.column < view.columns) {
        // When entries share a cell the last one wins here, whereas DrawOverlay blends them over
        // each other.
        overlay[static_cast<size_t>(o.row)][static_cast<size_t>(o.column)] = &o;
      }
    }
  }
  std::string out;
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      if (const OverlayText* o = overlay[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
        out += Utf16ToUtf8(o->text);
        continue;
      }
      const int g = view.GlyphAt(x, y);
      // Without a glyph table, printable ASCII stands for itself and the rest becomes '?': 65
      // prints A, 200 prints '?'.
      const char16_t c = view.glyphChars ? (*view.glyphChars)[static_cast<size_t>(g)]
                                         : (g >= 32 && g < 127 ? static_cast<char16_t>(g) : u'?');
      AppendUtf8(out, c);
    }
    out += '\n';
  }
  return out;
}

void WriteGridDumps(const FrameView& view, const std::string& gridFile, const std::string& pngFile) {
  // The two dumps are independent: a failed text write does not stop the PNG.
  if (!gridFile.empty() && !Files::WriteAtomic(gridFile, GridText(view))) {
    Log::Write(LogSeverity::Error, "Could not write the grid dump " + gridFile);
  }
  if (!pngFile.empty()) {
    const Image* atlas = LoadAtlas(view.material);
    if (!atlas) {
      Log::Write(LogSeverity::Error, "No glyph atlas for the PNG dump: " + view.material);
    } else if (!WritePng(pngFile, RenderGridImage(view, *atlas))) {
      Log::Write(LogSeverity::Error, "Could not write the PNG dump " + pngFile);
    }
  }
}

}  // namespace engine
