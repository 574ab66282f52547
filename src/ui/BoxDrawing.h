// The static box painter behind custom frame styles and the players' box command. Until the
// UI toolkit's painter lands it only carries the command and draws nothing.
#pragma once

#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;

class BoxDrawing {
 public:
  // One box: the anchor cell, the size (negative extends left or up), the style index (negative:
  // hollow), its colour and whether it is rainbow-coloured.
  struct Command {
    Command(int x_, int y_, int w_, int h_, engine::Color color_, int style_, bool isRainbow_)
        : x(x_), y(y_), w(w_), h(h_), style(style_), color(color_), isRainbow(isRainbow_) {}
    int x;
    int y;
    int w;
    int h;
    int style;
    engine::Color color;
    bool isRainbow;
  };

  static void Draw(AsciiRenderProcedural& /*r*/, const Command& /*command*/) {}
};

}  // namespace glyphrun
