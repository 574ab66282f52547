// Text line: glyph mapping when the text is set, alignment, colours and the cell writes.
#include "render/grid/AsciiString.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Te.h"
#include "foundation/ThaiComposer.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

// Turns text or glyph numbers into parallel per-cell arrays and writes them to the renderer.
// ReadFields loads the settings, SetValue fills the arrays, and Draw walks them, choosing a
// position and colour for each cell. Draw also sets the text itself when none was set, or when an
// auto-localized line was last set in another language. A cell holds either a glyph number or,
// with a CLEAR glyph, a character for the overlay, and Draw tells them apart by whether the
// unicode entry is zero.
void ReadColor(const engine::TemplateFields& f, std::string_view key, engine::Color& out) {
  const auto raw = f.Raw(key);
  if (!raw) return;
  if (const auto c = HtmlColor::TryParse(*raw)) {
    out = *c;
  } else {
    // A bad colour is logged and out keeps its earlier value, so the remaining fields still load.
    Utils::LogError("Template " + f.source() + ": " + std::string(key) + " is no colour");
  }
}

AsciiString::Alignment ReadAlignment(const engine::TemplateFields& f, AsciiString::Alignment fallback) {
  const auto raw = f.Raw("alignment");
  if (!raw) return fallback;
  if (*raw == u"Left") return AsciiString::Alignment::Left;
  if (*raw == u"Center") return AsciiString::Alignment::Center;
  if (*raw == u"Right") return AsciiString::Alignment::Right;
  const int v = f.Int("alignment", static_cast<int>(fallback));
  // Checked before the cast, since Draw tests only for Center and Right and would treat an unknown
  // number as Left.
  if (v < 0 || v > 2) {
    Utils::LogError("Template " + f.source() + ": alignment " + engine::Utf16ToUtf8(*raw) + " is unknown");
    return fallback;
  }
  return static_cast<AsciiString::Alignment>(v);
}

// Fully saturated, full-value colour of hue h in [0, 1).
engine::Color Hue(float h) {
  const float s = h * 6.0f;
  // Rounding can bring h up to 1, which would give sector 6; the clamp keeps it in sector 5 with f
  // = 1, which is pure red again. For h = 0.25, s is 1.5, sector 1, and the colour is (0.5, 1, 0).
  const int sector = std::clamp(static_cast<int>(std::floor(s)), 0, 5);
  const float f = s - static_cast<float>(sector);
  const float q = 1.0f - f;
  switch (sector) {
    case 0:
      return {1, f, 0, 1};
    case 1:
      return {q, 1, 0, 1};
    case 2:
      return {0, 1, f, 1};
    case 3:
      return {0, q, 1, 1};
    case 4:
      return {f, 0, 1, 1};
    default:
      return {1, 0, q, 1};
  }
}

}  // namespace

// Each field passes its current value as the default. Only the first UTF-16 unit of
// transparentSymbol counts, and an empty one leaves the old symbol in place.
void AsciiString::ReadFields(const engine::TemplateFields& f) {
  initialString = f.String("initialString", initialString);
  const std::u16string symbol = f.String("transparentSymbol", std::u16string(1, transparentSymbol));
  if (!symbol.empty()) transparentSymbol = symbol[0];
  autoLocalized = f.Bool("autoLocalized", autoLocalized);
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  alignment = ReadAlignment(f, alignment);
  ReadColor(f, "color", color);
  isRainbow = f.Bool("isRainbow", isRainbow);
  ReadColor(f, "backgroundColor", backgroundColor);
}

void AsciiString::Init() {
  // A line made once the language is in shows its text at once, not its id.
  SetValue(autoLocalized ? Te::xt(initialString, false) : initialString);
}

void AsciiString::SetValue(std::u16string_view str) {
  valueSet_ = true;
  // Recorded before the early return: a translation that reads the same in the new language must
  // still count as done, or Draw would translate again on every call.
  language_ = Te::id;
  if (str == value_) return;
  std::u16string s(str);
  thaiClusters_.clear();
  if (ThaiComposer::IsThaiActive()) {
    ThaiComposer::Composition composed = ThaiComposer::Compose(s);
    s = std::move(composed.text);
    // Left empty when there are no marks, which lets Draw skip the Thai path with one test.
    // Otherwise it has one entry per cell, so the marks list must match the composed text in
    // length.
    if (!composed.marks.empty()) {
      thaiClusters_.resize(s.size());
      for (size_t k = 0; k < s.size(); ++k) {
        if (!composed.marks[k].empty()) thaiClusters_[k] = s[k] + composed.marks[k];
      }
    }
  }
  value_ = std::move(s);
  symbols_.resize(value_.size());
  unicode_.resize(value_.size());
  for (size_t i = 0; i < value_.size(); ++i) {
    const char16_t ch = value_[i];
    // A negative result means the character has no glyph, so the cell gets CLEAR and keeps the
    // character for the overlay.
    const int g = SpecialSymbols::Map(ch);
    symbols_[i] = g >= 0 ? g : SpecialSymbols::CLEAR;
    unicode_[i] = g >= 0 ? u'\0' : ch;
  }
}

// The language is not recorded here or in Clear, so an auto-localized line last set in another
// language, or in none, goes back to its translated text at the next Draw.
void AsciiString::SetValue(const std::vector<int>& symbols) {
  valueSet_ = true;
  symbols_ = symbols;
  unicode_.assign(symbols_.size(), u'\0');
  thaiClusters_.clear();
  value_.resize(symbols_.size());
  // Glyph numbers read as character codes, as the glyph list is all the line knows.
  for (size_t i = 0; i < symbols_.size(); ++i) {
    value_[i] = static_cast<char16_t>(static_cast<uint32_t>(symbols_[i]) & 0xFFFFu);
  }
}

void AsciiString::Clear() {
  // Marks the line as deliberately empty, so Draw does not put initialString back.
  valueSet_ = true;
  value_.clear();
  symbols_.clear();
  unicode_.clear();
  thaiClusters_.clear();
}

void AsciiString::SetColorMask(std::shared_ptr<const ColorList> colorMask, int colorMaskStartIndex) {
  colorMask_ = std::move(colorMask);
  colorMaskStart_ = colorMaskStartIndex;
}

void AsciiString::ClearColorMask() {
  colorMask_.reset();
  colorMaskStart_ = 0;
}

void AsciiString::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, color);
}

void AsciiString::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& c) {
  if (autoLocalized && language_ != Te::id) {
    SetValue(Te::xt(initialString, false));
  } else if (!valueSet_) {
    SetValue(initialString);
  }
  const int length = Length();
  int x0 = offsetX + PositionX;
  if (alignment == Alignment::Center) {
    // At position 10, five glyphs cover 8 to 12 and four cover 8 to 11. Right alignment puts the
    // last glyph on the position itself, so five cover 6 to 10.
    x0 -= length / 2;
  } else if (alignment == Alignment::Right) {
    x0 += 1 - length;
  }
  const int y = offsetY + PositionY;
  const int transparent = SpecialSymbols::Map(transparentSymbol);
  const bool paintBackground = !ColorConstants::Equal(backgroundColor, ColorConstants::white);
  // The colour mask applies only when the line is drawn in its own colour; a different override
  // replaces the mask too.
  const bool ownColor = ColorConstants::Equal(c, color);
  const bool thai = !thaiClusters_.empty() && ThaiComposer::IsThaiActive();
  const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  for (int i = 0; i < length; ++i) {
    const auto k = static_cast<size_t>(i);
    const int g = symbols_[k];
    const char16_t u = unicode_[k];
    // The u test is needed because overlay characters carry CLEAR as their glyph and would vanish
    // if the transparent symbol mapped to CLEAR.
    if (g == transparent && u == 0) continue;
    engine::Color fg = c;
    if (isRainbow) {
      const engine::Color rainbow = GetRainbowColor(i, length);
      // The rainbow keeps only the brightness of c, and alpha is scaled by it as well.
      fg = engine::Color(luminance * rainbow.r, luminance * rainbow.g, luminance * rainbow.b,
                         luminance * rainbow.a);
    } else if (g == SpecialSymbols::LEGEND) {
      fg = ColorConstants::legendQuest;
    } else if (ownColor) {
      fg = color;
      if (colorMask_) {
        const long m = static_cast<long>(i) + colorMaskStart_;
        // Glyphs outside the mask keep the line's colour: with a start of -2, the first two stay
        // plain and the third takes entry 0.
        if (m >= 0 && m < static_cast<long>(colorMask_->size())) fg = (*colorMask_)[static_cast<size_t>(m)];
      }
    }
    const int x = x0 + i;
    if (u == 0) {
      if (paintBackground) {
        r.SetCell(x, y, g, fg, backgroundColor);
      } else {
        r.SetCell(x, y, g, fg);
      }
    } else if (thai && !thaiClusters_[k].empty()) {
      if (paintBackground) {
        r.SetCell(x, y, thaiClusters_[k], fg, backgroundColor);
      } else {
        r.SetCell(x, y, thaiClusters_[k], fg);
      }
    } else if (paintBackground) {
      r.SetCell(x, y, u, fg, backgroundColor);
    } else {
      r.SetCell(x, y, u, fg);
    }
  }
}

engine::Color AsciiString::GetRainbowColor(int index, int width) {
  const float d = width < 2 ? 2.0f : static_cast<float>(width) + 1.0f;
  const float h =
      engine::Time::realtimeSinceStartup() * rainbowVelocity + static_cast<float>(index) / (rainbowSize * d);
  // The hue goes negative as the default velocity is below zero; subtracting the floor wraps it,
  // so -0.3 becomes 0.7.
  engine::Color c = Hue(h - std::floor(h));
  // Blends towards white, or towards black when rainbowLuminance is negative. At 0.5, pure red
  // becomes (1, 0.5, 0.5).
  const float t = std::min(std::fabs(rainbowLuminance), 1.0f);
  const float target = rainbowLuminance < 0 ? 0.0f : 1.0f;
  c.r += (target - c.r) * t;
  c.g += (target - c.g) * t;
  c.b += (target - c.b) * t;
  return c;
}

}  // namespace glyphrun
