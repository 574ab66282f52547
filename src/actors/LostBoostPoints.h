// How many boost points a lost item is worth, chosen by its element. For now the points are
// not chosen yet: every item is worth none.
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace glyphrun {

class LostBoostPoints : public engine::Component {
 public:
  [[nodiscard]] int32_t GetLostBoostPoints() const { return 0; }
};

}  // namespace glyphrun
