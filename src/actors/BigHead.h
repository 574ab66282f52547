// The hero's big head. For now only the shared timer that scenes and effects set: while it
// runs the face shows that a boss was seen.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class BigHead : public engine::Component {
 public:
  // Seconds left of the boss-sighting face.
  static inline float seeingBossTime = 0;
};

}  // namespace glyphrun
