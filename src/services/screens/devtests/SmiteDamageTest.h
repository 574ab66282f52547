// Developer test: the hero's smite damage per location run, written to the error log when
// the run loops, ends or starts.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/GameStateId.h"

namespace glyphrun {

class Character;
struct Damage;

class SmiteDamageTest : public engine::Component {
 public:
  GameStateId lastState = GameStateId::None;
  int32_t totalSmiteDamage = 0;
  int32_t totalEffectiveSmite = 0;

  void Start() override;
  void Update() override;
  // A smite is the hero's bulletless damage tagged both "magic" and "AEther"; overkill does
  // not count as effective.
  void HandleTookDamage(Character* character, const Damage& damage);
  void StateChanged(GameStateId now);
};

}  // namespace glyphrun
