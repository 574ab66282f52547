// Keyboard stepping of the hero: one cell per key press of A, D, W or S.
#pragma once

#include "actors/HeroController.h"

namespace glyphrun {

class HeroInput : public HeroController {
 public:
  void UpdateInput(float deltaTime) override;
};

}  // namespace glyphrun
