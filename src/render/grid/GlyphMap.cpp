// Glyph chart of the grid font: code page 437 with this font's own 41 glyphs.
#include "render/grid/GlyphMap.h"

#include <array>
#include <cstdint>
#include <memory>

namespace glyphrun {

namespace {

// Code page 437 at 0-31, 127 and 128-255, with this font's replacements applied.
constexpr std::array<char16_t, 32> LOW_CHART = {
    0x2606, 0x263A, 0x0298, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x23F9, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25B6, 0x25C0, 0x00C0, 0x26BF, 0x0153, 0x00A7, 0x2260, 0x00BF,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x203E, 0x00A1, 0x25B2, 0x25BC,  // 24-31
};
// Glyph 127 lies between the two tables, so it is kept apart and HIGH_CHART can start at 128.
constexpr char16_t CHART_127 = 0x00B4;
constexpr std::array<char16_t, 128> HIGH_CHART = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FD, 0x00D6, 0x00DC, 0x20AC, 0x00A3, 0x00A5, 0x20A9, 0x00C1,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00E3, 0x00F5,  // 160
    0x03B6, 0x03B7, 0x03BE, 0x03BB, 0x03C8, 0x03AD, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x2580, 0x03C1, 0x03B9,  // 216
    0x03B1, 0x03B2, 0x03B3, 0x03C0, 0x03A3, 0x03C3, 0x03BC, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x03C9,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2310, 0x00AC, 0x00F7, 0x2248,  // 240
    0x00BA, 0x2026, 0x00B7, 0x2020, 0x2624, 0x0394, 0x2744, 0x250A,  // 248
};

// An extra character that shares a glyph, in one direction only. Map sends 0x00B0 to glyph 248,
// but ReverseMap(248) returns the chart's 0x00BA.
struct Alias {
  char16_t character;
  int16_t glyph;
};
constexpr Alias ALIASES[] = {
    {0x00AF, 28},  {0x00B0, 248}, {0x00B5, 230}, {0x0152, 20},  {0x03B8, 233}, {0x2014, 196}, {0x2206, 253},
    {0x2211, 228}, {0x271D, 251}, {0x2764, 3},   {0xFF02, 34},  {0xFF04, 36},  {0xFF3B, 91},  {0xFF3D, 93},
    {0xFF5B, 123}, {0xFF5D, 125}, {0xFFE1, 156}, {0xFFE5, 157}, {0xFFE6, 158},
};

// Valid only for 0-31 and 127-255. Printable ASCII has no entry here: 65 would index HIGH_CHART at
// -63, so both callers filter out 32-126 first.
char16_t ChartCharacter(int g) {
  if (g < 32) return LOW_CHART[g];
  if (g == 127) return CHART_127;
  return HIGH_CHART[g - 128];
}

// One entry per UTF-16 unit, built once: Map is a single load.
struct Tables {
  // Covers every char16_t value, so Map needs no range check; the signed type leaves room for -1.
  std::array<int16_t, 65536> forward{};
  Tables() {
    // The order matters, as later writes win: first no glyph anywhere, then ASCII as itself, then
    // the aliases, and last the chart. Glyph 3 is thus reached from the value 3, from its chart
    // character 0x2665 and from the alias 0x2764.
    forward.fill(-1);
    for (int c = 0; c < 128; ++c) forward[c] = static_cast<int16_t>(c);
    for (const Alias& a : ALIASES) forward[a.character] = a.glyph;
    for (int g = 0; g < 256; ++g) {
      if (g >= 32 && g <= 126) continue;
      forward[ChartCharacter(g)] = static_cast<int16_t>(g);
    }
  }
};

const Tables& GetTables() {
  // Built on the first call and kept until the program ends; the language guarantees a single
  // construction even if threads arrive together.
  static const auto tables = std::make_unique<Tables>();
  return *tables;
}

}  // namespace

int SpecialSymbols::Map(char16_t c) {
  return GetTables().forward[c];
}

char16_t SpecialSymbols::ReverseMap(int value) {
  // Map's -1 can be passed straight in and comes back as a space.
  if (value < 0 || value > 255) return u' ';
  if (value >= 32 && value <= 126) return static_cast<char16_t>(value);
  return ChartCharacter(value);
}

char16_t SpecialSymbols::MapUnicode(char16_t u) {
  // The listed characters are currency signs. Each is replaced by exactly one unit and everything
  // else passes through, so the overlay's one-unit text stays one unit long.
  switch (u) {
    case 0x09F2:
    case 0x09F3:
      return u'B';
    case 0x0BF9:
      return 0x20B9;
    case 0x0E3F:
      return 0x20BF;
    case 0x17DB:
      return u'K';
    case 0x3350:
      return 0x00A5;
    case 0xFDFC:
      return u'Y';
    case 0xFFE0:
      return 0x00A2;
    default:
      return u;
  }
}

char16_t SpecialSymbols::NormalizeInputGlyph(char16_t g) {
  // The conversion runs both ways: double quotes, square brackets and braces become full-width
  // forms, while other full-width punctuation becomes ASCII. The full-width results still show as
  // ordinary glyphs through ALIASES, for example 0xFF3B as glyph 91. No result is itself changed
  // by a second pass, so normalizing twice is harmless.
  switch (g) {
    case u'"':
    case 0x201C:
    case 0x201D:
      return 0xFF02;
    case u'[':
      return 0xFF3B;
    case u']':
      return 0xFF3D;
    case u'{':
      return 0xFF5B;
    case u'}':
      return 0xFF5D;
    case 0x00A0:
    case 0x2002:
      return u' ';
    case 0x2018:
    case 0x2019:
    case 0xFF07:
      return u'\'';
    case 0x3002:
    case 0xFF0E:
      return u'.';
    case 0xFF01:
      return u'!';
    case 0xFF03:
      return u'#';
    case 0xFF04:
      return u'$';
    case 0xFF05:
      return u'%';
    case 0xFF06:
      return u'&';
    case 0xFF08:
      return u'(';
    case 0xFF09:
      return u')';
    case 0xFF0A:
      return u'*';
    case 0xFF0B:
      return u'+';
    case 0xFF0C:
      return u',';
    case 0xFF0D:
      return u'-';
    case 0xFF0F:
      return u'/';
    case 0xFF1A:
      return u':';
    case 0xFF1B:
      return u';';
    case 0xFF1C:
      return u'<';
    case 0xFF1D:
      return u'=';
    case 0xFF1E:
      return u'>';
    case 0xFF1F:
      return u'?';
    case 0xFF3E:
      return u'^';
    case 0xFF5C:
      return u'|';
    default:
      return g;
  }
}

bool SpecialSymbols::NormalizeInputStringInPlace(std::u16string& str) {
  bool changed = false;
  for (char16_t& c : str) {
    // Each unit is replaced by one unit, so the length and any index into the string stay valid.
    const char16_t n = NormalizeInputGlyph(c);
    // The comma joins both assignments under the condition, so the flag rises only for a real
    // change.
    if (n != c) c = n, changed = true;
  }
  return changed;
}

std::u16string SpecialSymbols::NormalizeInputString(const std::u16string& inStr) {
  // Works on a copy, leaving the caller's string as it was; the changed flag is dropped.
  std::u16string out = inStr;
  NormalizeInputStringInPlace(out);
  return out;
}

}  // namespace glyphrun
