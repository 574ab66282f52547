// Puts other characters into the level at one moment of its owner's life (added, died,
// cleaned up, half hit points, woke up). For now the settings its creators fill in; the
// burst itself is not made yet, so nothing is spawned.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "actors/Character.h"
#include "engine/Component.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class CharacterBurstSpawner : public engine::Component {
 public:
  enum class LifecycleEvent : int32_t { Added = 0, Died = 1, CleanedUp = 2, HitpointsHalf = 3, WokeUp = 4 };

  LifecycleEvent lifecycleEvent = LifecycleEvent::Died;
  std::optional<std::vector<Character::DeathReason>> exceptDeathReasons;
  int32_t ticDelay = 0;
  IntPosition positionOffset;
  int32_t travelTics = 0;
  float travelX = 0;
  // Templates spawned every time, in order.
  std::vector<const engine::Template*> fixedSpawns;
};

}  // namespace glyphrun
