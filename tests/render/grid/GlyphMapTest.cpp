// Glyph map, flip tables and typed-character clean-up.
#include <gtest/gtest.h>

#include "render/grid/AsciiUtils.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {
namespace {

// A missing glyph is -1, while 0 is a real glyph, that of the empty star, so callers must test for
// a negative result and not for zero.
TEST(GlyphMapTest, MapsCharactersToGlyphs) {
  struct Case {
    char16_t c;
    int glyph;
  };
  const Case cases[] = {
      {u'A', 65},      {u'\n', 10},    {u'\u2500', 196}, {u'\u00E9', 130}, {u'\u00DF', -1},
      {u'\u0416', -1}, {u'\u2606', 0}, {u'\u2605', -1},  {u'\u266A', 13},  {u'\u00B0', 248},
      {u'\uFF02', 34}, {u'\u2764', 3}, {u'\u03B2', 225}, {u'\u2580', 221}, {u'\u250A', 255},
  };
  for (const Case& c : cases) EXPECT_EQ(SpecialSymbols::Map(c.c), c.glyph) << static_cast<int>(c.c);
}

TEST(GlyphMapTest, ReverseMapIsTheChartAndRoundTrips) {
  EXPECT_EQ(SpecialSymbols::ReverseMap(0), u'\u2606');
  EXPECT_EQ(SpecialSymbols::ReverseMap(65), u'A');
  // Numbers outside 0 to 255 give a space.
  EXPECT_EQ(SpecialSymbols::ReverseMap(300), u' ');
  EXPECT_EQ(SpecialSymbols::ReverseMap(-1), u' ');
  // Each glyph outside 32 to 126 must come back to its own number, so a changed chart entry needs
  // a matching change in Map.
  for (int g = 0; g < 256; ++g) {
    if (g >= 32 && g <= 126) continue;
    EXPECT_EQ(SpecialSymbols::Map(SpecialSymbols::ReverseMap(g)), g) << g;
  }
}

// The result is a character, not a glyph number. One without a replacement passes through even
// when Map has no glyph for it.
TEST(GlyphMapTest, MapUnicodeReplacesMissingCurrencies) {
  EXPECT_EQ(SpecialSymbols::MapUnicode(u'\u09F2'), u'B');
  EXPECT_EQ(SpecialSymbols::MapUnicode(u'\u0E3F'), u'\u20BF');
  EXPECT_EQ(SpecialSymbols::MapUnicode(u'\uFFE0'), u'\u00A2');
  EXPECT_EQ(SpecialSymbols::MapUnicode(u'\u0416'), u'\u0416');
}

TEST(GlyphMapTest, NormalizesTypedText) {
  // Both curly quotes become the same full-width quote and brackets become full-width, while
  // full-width punctuation goes the other way to ASCII.
  EXPECT_EQ(SpecialSymbols::NormalizeInputString(u"say \u201Chi\u201D [x]{y} \uFF01\u3002"),
            u"say \uFF02hi\uFF02 \uFF3Bx\uFF3D\uFF5By\uFF5D !.");
  std::u16string plain = u"nothing to change";
  // The return value reports whether anything was changed.
  EXPECT_FALSE(SpecialSymbols::NormalizeInputStringInPlace(plain));
  EXPECT_EQ(plain, u"nothing to change");
}

TEST(AsciiUtilsTest, FlipsBoxCorners) {
  EXPECT_EQ(AsciiUtils::FlipSymbolHorizontally(218), 191);
  EXPECT_EQ(AsciiUtils::FlipSymbolVertically(218), 192);
  // The half turn equals both flips in a row: 218 to 191 to 217.
  EXPECT_EQ(AsciiUtils::FlipSymbol180(218), 217);
  EXPECT_EQ(AsciiUtils::FlipSymbolHorizontally(191), 218);
  // One-way entries and unlisted glyphs.
  EXPECT_EQ(AsciiUtils::FlipSymbolVertically(39), 46);
  EXPECT_EQ(AsciiUtils::FlipSymbolVertically(46), 39);
  // Flipping 44 twice gives 39 and then 46, so a double flip does not always restore the glyph. An
  // unlisted glyph is returned unchanged.
  EXPECT_EQ(AsciiUtils::FlipSymbolVertically(44), 39);
  EXPECT_EQ(AsciiUtils::FlipSymbolHorizontally(65), 65);
}

}  // namespace
}  // namespace glyphrun
