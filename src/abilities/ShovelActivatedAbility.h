// The shovel's pocket sand: a throw of its own that gives the hero a damage buff as it lands
// and sets back the cast of a foe it hits while that foe is winding up an attack.
#pragma once

#include <cstdint>
#include <string>

#include "abilities/WeaponActivatedAbility.h"
#include "engine/Event.h"

namespace glyphrun {

class Enemy;
struct Damage;

class ShovelActivatedAbility : public WeaponActivatedAbility {
 public:
  static constexpr int32_t SUPER_EXIT_OFFSET_X = 8;
  // The cast of an interrupted foe starts over this many tics late.
  static constexpr int32_t INTERRUPT_SETBACK_TICS = 15;
  static constexpr std::u16string_view SUPER_BULLET_ID = u"shovel_super";

  CustomAttack superAttack;
  std::string damageBuff;
  int32_t defaultProjectileExitX = 0;

  // A foe's cast was set back by pocket sand; goals and objectives count them.
  static inline engine::Event<Enemy*, const Damage&> OnPocketSandInterrupting;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void AddDamageBuff();
};

}  // namespace glyphrun
