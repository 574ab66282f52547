// The random source of what is only seen or heard (sound variations and pitches, icon
// sparkles): its own, so what plays or shows never moves the draws of a seeded run.
#pragma once

#include <cstdint>

#include "engine/Random.h"

namespace glyphrun {

class LooksRandom {
 public:
  [[nodiscard]] static engine::EngineRandom& Get() {
    static engine::EngineRandom source;
    return source;
  }
  static void Reset(std::uint32_t seed = 0) { Get().InitState(seed); }
};

}  // namespace glyphrun
