// The shopkeeper of a shop screen, whose reward scene ends in DoneReward.
#pragma once

#include <cstdint>

namespace glyphrun {

class ShopKeeper {
 public:
  enum class State : int32_t { Idle = 0, Reward = 24, DoneReward = 25 };
  State currentState = State::Idle;
};

}  // namespace glyphrun
