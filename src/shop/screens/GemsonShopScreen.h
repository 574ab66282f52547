// The second travelling merchant's shop screen. The desktop scene has none until it lands.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class GemsonShopScreen : public engine::Component, public engine::Singleton<GemsonShopScreen> {
 public:
  enum class State : int32_t { Idle = 0, OpeningTreasures = 4 };
  [[nodiscard]] static GemsonShopScreen* singleton() { return instance(); }
  State currentState = State::Idle;
};

}  // namespace glyphrun
