// A parallax layer that also drifts on its own (water): the drift accumulates in frame time
// and is added to the amount, which follows the run's camera column.
#pragma once

#include "engine/Handle.h"
#include "render/effects/ParallaxLayer.h"

namespace glyphrun {

class GameCameraBinding;

class ParallaxWater : public ParallaxLayer {
 public:
  float waterSpeedX = 1;  // cells per second
  float waterSpeedY = 0;
  float fScrollX = 0;
  float fScrollY = 0;
  engine::Handle<GameCameraBinding> cameraBinding;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Drifts only while sprite animations run.
  void Update() override;
  // The drift, rounded, is added to the amount first: a value set from outside gets it too.
  void UpdateParallaxX() override;
  void UpdateParallaxY() override;
};

}  // namespace glyphrun
