// The crypt's mirror boss: while her mirror stands, debuffs put on her go onto the hero too,
// the hero's lifesteal heals her many times over, critical and direct hits make her stronger,
// and a hit from an unmaking weapon kills the hero. The mirror drops at the start of each
// attack and returns shortly before the attack lands.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class DebuffStatMod;
class StatModifier;

class Poena : public Enemy {
 public:
  // Buffs gained from hits last for the rest of the fight.
  static constexpr int32_t FIGHT_TICS = 99999;
  static constexpr int32_t HERO_WALK_OFFSET = 23;
  static constexpr float HERO_PAUSE_SECONDS = 3;
  static constexpr float CAMERA_LERP_SPEED = 0.2f;

  // ---- Set on the template (modifier template paths, numbers).
  std::string mirrorBuff, critChanceBuff, critMultBuff, damageBuff;
  int32_t healBase = 9;
  int32_t healLevelMult = 1;
  int32_t removeMirrorFrame = 5;
  int32_t addMirrorFrame = 6;

  // ---- Live: the mirror on her, or none.
  engine::Handle<StatModifier> mirrorBuffInstance;

  using Enemy::Die;

  [[nodiscard]] bool HasMirror() const { return static_cast<bool>(mirrorBuffInstance); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void SetState(State newState) override;
  void UpdateTic() override;

  DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& targetCharacter, int32_t duration);
  void AddMirror();
  void RemoveMirror();
  void RemoveAllBuffs();

 private:
  void HandleDebuffAdded(Character* c, StatModifier* debuff);
  void HandleTookDamage(Character* c, const Damage& dmg);
  void HandleCharacterHealed(Character* c, const Damage& heal);

  engine::Subscription debuffAdded_, debuffReset_, tookDamage_, healed_;
};

}  // namespace glyphrun
