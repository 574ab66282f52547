// Mirror tables: pairs swap both ways, one-way entries map a glyph to a glyph that maps elsewhere.
#include "render/grid/AsciiUtils.h"

#include <array>
#include <initializer_list>

namespace glyphrun {

namespace {

// Maps a glyph number to its mirrored counterpart through three 256-entry tables, one each for
// horizontal, vertical and half-turn flips. Each table is built from its pair list on first use
// and then only read. The public methods pass their table to Lookup.
struct Pair {
  int a, b;
  bool twoWay;
};
constexpr Pair P(int a, int b) {
  return {a, b, true};
}
constexpr Pair ONE(int a, int b) {
  return {a, b, false};
}

using FlipTable = std::array<short, 256>;

FlipTable Build(std::initializer_list<Pair> pairs) {
  FlipTable t{};
  // Starting from identity makes an unlisted glyph map to itself. Pairs are then applied in order,
  // so a later one overwrites an earlier one for the same glyph.
  for (int i = 0; i < 256; ++i) t[i] = static_cast<short>(i);
  for (const Pair& p : pairs) {
    t[p.a] = static_cast<short>(p.b);
    if (p.twoWay) t[p.b] = static_cast<short>(p.a);
  }
  return t;
}

const FlipTable& Horizontal() {
  static const FlipTable t =
      Build({P(16, 17),   P(40, 41),   P(47, 92),   P(51, 238),  P(60, 62),   P(91, 93),
             P(96, 127),  P(98, 100),  P(112, 113), P(123, 125), P(180, 195), P(181, 198),
             P(182, 199), P(183, 214), P(184, 213), P(185, 204), P(187, 201), P(188, 200),
             P(189, 211), P(190, 212), P(191, 218), P(192, 217), P(242, 243), P(244, 245)});
  return t;
}

// Flipping twice need not restore the glyph: 44 goes to 39, and 39 goes to 46.
const FlipTable& Vertical() {
  static const FlipTable t =
      Build({P(28, 95),   ONE(39, 46), ONE(44, 39), ONE(46, 39),  P(47, 92),   ONE(96, 44),
             P(98, 112),  P(100, 113), P(109, 239), ONE(127, 46), P(183, 189), P(184, 190),
             P(187, 188), P(191, 217), P(192, 218), P(193, 194),  P(200, 201), P(202, 203),
             P(207, 209), P(208, 210), P(211, 214), P(212, 213),  P(220, 221)});
  return t;
}

// A table of its own, not the other two combined: 44 becomes 127 here, while a horizontal and then
// a vertical flip gives 39.
const FlipTable& HalfTurn() {
  static const FlipTable t =
      Build({P(16, 17),    P(28, 95),   P(30, 31),   ONE(39, 46), P(40, 41),   ONE(44, 127), ONE(46, 39),
             P(51, 238),   P(60, 62),   P(91, 93),   ONE(96, 46), P(98, 113),  P(100, 112),  P(123, 125),
             ONE(127, 44), P(180, 195), P(181, 198), P(182, 199), P(183, 211), P(184, 212),  P(185, 204),
             P(187, 200),  P(188, 201), P(189, 214), P(190, 213), P(191, 192), P(193, 194),  P(202, 203),
             P(207, 209),  P(208, 210), P(217, 218), P(220, 221)});
  return t;
}

// Numbers outside the table, such as -1 or 300, come back unchanged.
int Lookup(const FlipTable& t, int symbol) {
  return symbol >= 0 && symbol < 256 ? t[symbol] : symbol;
}

}  // namespace

int AsciiUtils::FlipSymbolHorizontally(int symbol) {
  return Lookup(Horizontal(), symbol);
}
int AsciiUtils::FlipSymbolVertically(int symbol) {
  return Lookup(Vertical(), symbol);
}
int AsciiUtils::FlipSymbol180(int symbol) {
  return Lookup(HalfTurn(), symbol);
}

}  // namespace glyphrun
