// One hit or heal as the run's listeners see it. For now only the fields that the level's
// callers read; the hit's computation comes with combat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace glyphrun {

class Character;

struct Damage {
  int32_t amount = 0;
  int32_t hitpointsLost = 0;
  std::vector<std::u16string> tags;
  engine::Handle<Character> Owner;
};

}  // namespace glyphrun
