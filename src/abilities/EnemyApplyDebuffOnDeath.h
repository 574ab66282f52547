// A foe that leaves a debuff on the hero when it dies close by: at once, or a few tics after
// its death while its body still lies there. Only deaths by damage or a custom cause count.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class DebuffStatMod;
class Enemy;
struct Damage;

class EnemyApplyDebuffOnDeath : public engine::Component {
 public:
  // The path of the DebuffStatMod template left on the hero.
  std::string debuffToApply;
  // Below 1: at once.
  int32_t deathDelayApply = 0;
  // The allowed range of (foe column - hero column), both ends included.
  int32_t minRange = -2;
  int32_t maxRange = 10;
  int32_t baseDuration = 0;
  int32_t durationPerLevel = 0;
  int32_t minDuration = 30;
  engine::Handle<Enemy> myCharacter;
  int32_t elapsedDeathTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void HandleCharacterDied(Character* character, Character::DeathReason reason, const Damage* damage);
  void HandleDeathUpdateTic();
  void TryApplyDebuff();
  // The debuff made and added to the target; none (logged) when the template gives none.
  DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& target, int32_t duration);

 private:
  engine::Subscription died_;
  engine::Subscription deathTic_;
};

}  // namespace glyphrun
