// The fixed map between characters and the 256 glyphs of the grid font (-1: no glyph,
// the character goes to the Unicode overlay), plus clean-up of typed characters.
#pragma once

#include <string>

namespace glyphrun {

class SpecialSymbols {
 public:
  static constexpr int CLEAR = 32;
  static constexpr char16_t KI_SYMBOL = u'@';
  static constexpr char16_t CRYSTAL_SYMBOL = u'\u2666';
  static constexpr int LEGEND = 21;

  // Glyph for a character: itself below 128, else the glyph whose chart character or
  // alias it is, else -1. Pure table lookup.
  [[nodiscard]] static int Map(char16_t c);
  // The chart character of a glyph (0-31, 127-255), the glyph itself for 32-126, a space
  // for anything else.
  [[nodiscard]] static char16_t ReverseMap(int value);
  // What the Unicode overlay writes instead of a character its font lacks.
  [[nodiscard]] static char16_t MapUnicode(char16_t u);
  [[nodiscard]] static char16_t NormalizeInputGlyph(char16_t inGlyph);
  [[nodiscard]] static std::u16string NormalizeInputString(const std::u16string& inStr);
  // Normalizes in place; false (and untouched) when no character changes.
  static bool NormalizeInputStringInPlace(std::u16string& str);
};

}  // namespace glyphrun
