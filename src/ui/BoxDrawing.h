// The box painter behind custom frame styles and the players' box command: nine built-in
// styles of 14 glyph positions (corners, edges, interior, cross and tees) plus styles added
// at run time, drawn from a command that may have negative sizes and a hollow (negative) style.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;

class BoxDrawing {
 public:
  using Style = std::vector<char16_t>;

  struct Command {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int style = 0;
    engine::Color color{1, 1, 1, 1};
    bool isRainbow = false;

    Command() = default;
    Command(int x_, int y_, int w_, int h_, const engine::Color& color_, int style_, bool isRainbow_)
        : x(x_), y(y_), w(w_), h(h_), style(style_), color(color_), isRainbow(isRainbow_) {}
  };

  static const Style boxStyleBlank;
  static const Style boxStyleLine;
  static const Style boxStyleOrganic;
  static const Style boxStyleDouble;
  static const Style boxStyleShadowCenter;
  static const Style boxStyleShadowLeft;
  static const Style boxStyleShadowRight;
  static const Style boxStyleFull1;
  static const Style boxStyleFull2;

  // Builds the list of styles on first use, the built-in ones first (indexes 0 to 8).
  static void InitStyles();
  // Appends a style; its index (9 for the first added one).
  static int AddStyle(const Style& newBoxStyle);
  [[nodiscard]] static const std::vector<Style>& allBoxStyles();
  // Back to the nine built-in styles (tests; a new run starts with them).
  static void ResetStyles();

  // Paints one box. Sizes and anchors may be anything an int holds: the arithmetic is done in
  // 64 bits and only cells on the grid are visited, so a huge box costs no more than the grid.
  static void Draw(AsciiRenderProcedural& r, const Command& command);
};

}  // namespace glyphrun
