// A thief: each hit of its character takes Xi from the player. The plain thief takes 1; the
// healing thief takes the hit's amount and heals itself by four times as much.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
struct Damage;

class EnemyStealsKi : public engine::Component {
 public:
  void Awake() override;

 protected:
  virtual void HandleTookDamage(Character* character, const Damage& damage);
  engine::Handle<Character> character_;
};

class EnemyStealsKiAndHeal : public EnemyStealsKi {
 protected:
  void HandleTookDamage(Character* character, const Damage& damage) override;
};

}  // namespace glyphrun
