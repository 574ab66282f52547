// The hero's big head. For now only the shared timers that scenes, effects and drops set:
// while one runs the face shows that a boss was seen, or that treasure fell.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class BigHead : public engine::Component {
 public:
  // Seconds left of the boss-sighting face.
  static inline float seeingBossTime = 0;
  // Seconds left of the treasure face.
  static inline float treasureTime = 0;
};

}  // namespace glyphrun
