// The hero's automatic play. For now only its pause and the two move-step accumulators
// that a run's reset sets; the play itself comes with the hero.
#pragma once

#include <algorithm>
#include <cstdint>

#include "actors/HeroController.h"

namespace glyphrun {

class HeroAI : public HeroController {
 public:
  static inline bool moveSpeedBuffsEnabled = true;

  int32_t moveStepAccumulatorX = 0;
  int32_t moveStepAccumulatorZ = 0;
  float remainingPause = 0;

  void PauseForSeconds(float seconds) { remainingPause = std::max(remainingPause, seconds); }
};

}  // namespace glyphrun
