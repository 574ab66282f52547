// A location's backdrop (or, as a second instance, its foreground): its sprites ordered far to
// near by their authored depth, the parallax layers scrolled with the camera, and fixed
// scenery centred on grids wider than the base 46 columns.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class ParallaxLayer;

class Background : public engine::Component {
 public:
  static constexpr int BASE_COLUMNS = 46;

  std::vector<engine::Handle<ParallaxLayer>> parallaxLayers;
  // Far to near.
  std::vector<engine::Handle<AsciiSprite>> sprites;

  void Awake() override;
  virtual void Draw(AsciiRenderProcedural& r, int screenOffsetX, int screenOffsetY, int parallaxX, int parallaxY);
  // Where non-tiling scenery stands on a grid of that width: centred on the base width,
  // halves towards minus infinity.
  [[nodiscard]] static int SceneryOffsetX(int gridWidth);
};

}  // namespace glyphrun
