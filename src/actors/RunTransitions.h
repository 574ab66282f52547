// Ask: a scene or boss that ends the run has the state machine fade into another state. The
// machine fills the slot when it is installed and empties it when it goes; an empty slot does
// nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "game/GameStateId.h"

namespace glyphrun::RunTransitions {

// The state and the fade, a TransitionManager::Type.
inline std::function<void(GameStateId state, int32_t transitionType)> transitionToState;

inline void TransitionToState(GameStateId state, int32_t transitionType) {
  if (transitionToState) transitionToState(state, transitionType);
}

}  // namespace glyphrun::RunTransitions
