// The camera that looks at the grid: an orthographic size in world units (half the view
// height) and a local position. With an orthographic size of half the screen height one
// world unit is one pixel; 0 means exactly that.
#pragma once

#include "engine/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 0;

  void Awake() override;
  void OnDestroy() override;
  [[nodiscard]] static Camera* main();
  // Pixels per world unit for a screen of the given height.
  [[nodiscard]] float PixelsPerUnit(int screenHeight) const;
};

}  // namespace engine
