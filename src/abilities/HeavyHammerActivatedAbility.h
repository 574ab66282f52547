// The heavy hammer's super attack: while it swings, every hit is a super hit; the hammer's own
// hits turn critical and leave armour fatigue, which slows the target's armour regeneration.
#pragma once

#include <string>

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

struct Damage;

class HeavyHammerActivatedAbility : public WeaponActivatedAbility {
 public:
  // The modifier id the fatigue template must carry.
  static constexpr std::u16string_view FATIGUE_ID = u"debuff_armor_fatigue";

  CustomAttack superAttack;
  std::string fatigueDebuffPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  // Unlike the others it hands over the activation state configured on it, if any.
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;

  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) const;
  void HandleCharacterTookDamage(Character* character, Damage& damage);
  // The fatigue put on the target, or none (a dead target, a template that makes none).
  DebuffStatMod* AddDebuff(Character& target, const std::string& templatePath);

  // The part of an armour gain that the target's first armour fatigue takes away: the fatigue
  // hammer's "armor_fatigue_power" percent of it, floored; 0 without fatigue.
  [[nodiscard]] static float CalculateArmorLostToFatigue(const Character& targetCharacter, float armorToGain);

 private:
  engine::Subscription goingToTakeDamage_;
  engine::Subscription tookDamage_;
};

}  // namespace glyphrun
