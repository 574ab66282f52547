// A point the hero must visit in a run. For now only the range the level writes on it.
#pragma once

#include <cstdint>

#include "actors/Character.h"

namespace glyphrun {

class WayPoint : public Character {
 public:
  int32_t disabledAbilitiesRange = 0;
};

}  // namespace glyphrun
