// The caves' spider: it bites a hero at close range, arms its claws for a hero who keeps away
// and disarms them when the hero comes close again; after a set number of attacks it disarms
// and poisons itself for good. While it arms, disarms or powers up, the foe cycle stands still.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class DebuffStatMod;
class Weapon;

class SpiderBoss : public Enemy {
 public:
  enum class Behavior : int32_t { ArmingClaws = 0, DisarmingClaws = 1, Bite = 2, Claws = 3, PowerUp = 4 };

  // The buff's length: for the rest of the fight.
  static constexpr int32_t POISON_TICS = 99999;
  static constexpr int32_t POISON_ON_TIC = 3;

  // ---- Set on the template (child object names, a modifier template path).
  engine::Handle<AsciiAnimation> clawsArmingAnm, clawsDisarmingAnm;
  engine::Handle<Weapon> biteWeapon, clawsWeapon;
  engine::Handle<AsciiSprite> biteCast, bitePerf, clawsCast, clawsPerf;
  // Attacks before a power-up; below 1, never.
  int32_t numAttacksApplyBuff = -1;
  std::string poisonBuff;
  engine::Handle<AsciiAnimation> poisonPowerUpVFX;
  int32_t powerUpTicDuration = 15;
  int32_t clawsArmingTicDuration = 15;

  // ---- Live.
  Behavior behavior = Behavior::Bite;
  int32_t behaviorElapsedTics = 0;
  engine::Handle<AsciiSprite> defaultIdleSprite;
  // Attacks ended since the last power-up began.
  int32_t attackCount = 0;

  using Enemy::Die;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Die(DeathReason reason, const Damage* damage) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetBehavior(Behavior newBehavior);
  DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& targetCharacter, int32_t duration);

 private:
  void HandleEnemyAttackEnded(Character* attacker);
  [[nodiscard]] bool PowerUpDue() const {
    return numAttacksApplyBuff >= 1 && attackCount >= numAttacksApplyBuff;
  }

  engine::Subscription attackEnded_;
  std::string partPaths_[9];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::SpiderBoss::Behavior> {
  using E = glyphrun::SpiderBoss::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::ArmingClaws, u"ArmingClaws"},
                                                                  {E::DisarmingClaws, u"DisarmingClaws"},
                                                                  {E::Bite, u"Bite"},
                                                                  {E::Claws, u"Claws"},
                                                                  {E::PowerUp, u"PowerUp"}};
};
