// Smooth 2D gradient noise for flicker: values about 0-1, exactly 0.5 on whole-number points.
#pragma once

namespace glyphrun {

class PerlinNoise {
 public:
  // Any finite coordinates; the pattern repeats every 256 units.
  [[nodiscard]] static float Sample(float x, float y);
};

}  // namespace glyphrun
