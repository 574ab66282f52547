// A scripted scene of the first part that counts tentacles across runs. The scene comes with
// the story; its count is only kept here.
#pragma once

#include <cstdint>

namespace glyphrun {

class CrossVirovovaLogic {
 public:
  static inline int32_t tentacleCount = 0;
  static void ResetTentacleCount() { tentacleCount = 0; }
};

}  // namespace glyphrun
