// The skinny boss of the mushroom pair: the plain foe cycle; when it falls after the fat boss,
// the pair is beaten.
#pragma once

#include <string_view>

#include "actors/Enemy.h"
#include "engine/Event.h"

namespace glyphrun {

class Enoki : public Enemy {
 public:
  static constexpr std::u16string_view PARTNER_ID = u"mushroom_boss_fat";

  bool fatBossDied = false;

  using Enemy::Die;
  void Awake() override;
  void OnDestroy() override;
  void Die(DeathReason reason, const Damage* damage) override;

 private:
  engine::Subscription died_;
};

}  // namespace glyphrun
