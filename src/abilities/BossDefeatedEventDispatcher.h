// Sits on a location's closing foe and turns its death, whatever the reason, into the static
// boss-defeated event that event controllers, objectives and the run record listen to.
#pragma once

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Enemy;
struct Damage;

class BossDefeatedEventDispatcher : public engine::Component {
 public:
  engine::Handle<Enemy> myEnemy;

  void Awake() override;
  void HandleCharacterDied(Character* character, Character::DeathReason reason, const Damage* damage);
};

}  // namespace glyphrun
