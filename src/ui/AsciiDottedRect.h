// A rectangle of marching dashes: corners fixed, the dashes of its edges moving with real time.
#pragma once

#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiDottedRect {
 public:
  static constexpr int TOP_LEFT = 218;
  static constexpr int TOP_RIGHT = 191;
  static constexpr int BOTTOM_LEFT = 192;
  static constexpr int BOTTOM_RIGHT = 217;
  static constexpr int VERTICAL = 179;
  static constexpr int HORIZONTAL = 196;
  static constexpr int TRANSPARENT = -1;

  float animationVelocity = 4;
  engine::Color Color{1, 1, 1, 1};
  int PositionX = 0;
  int PositionY = 0;
  int Width = 5;
  int Height = 3;

  AsciiDottedRect() = default;
  AsciiDottedRect(int x, int y, int width, int height)
      : PositionX(x), PositionY(y), Width(width), Height(height) {}

  void UpdateTic() {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const;
};

}  // namespace glyphrun
