// The controller of "the_initiate" event, which follows the cult mask's goal step by step.
// For now it keeps the step it is told and whether its reward was earned; nothing makes it yet.
#pragma once

#include <cstdint>

#include "events/BaseSeasonalEventController.h"

namespace glyphrun {

class TheInitiateEventController : public BaseSeasonalEventController {
 public:
  int32_t part = 0;
  bool rewardCompleted = false;

  void SetPart(int32_t value) { part = value; }
  void MarkRewardCompleted() { rewardCompleted = true; }
};

}  // namespace glyphrun
