// The longbow moves its arrow's exit forward for the one super shot.
#include "abilities/LongbowActivatedAbility.h"

#include "engine/TemplateFields.h"

namespace glyphrun {

void LongbowActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
}

void LongbowActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
  // Read once, before any super shot has moved the exit, so this stays the resting value.
  if (const Weapon* weapon = myWeapon.get()) defaultProjectileExitX = weapon->projectileExit.x;
}

SuperAbilityActivationState* LongbowActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) {
    // Counted from the remembered value, not the current one, so shots in a row do not add up: a
    // default of 3 gives 31 each time. It must be set before Attack starts the shot.
    weapon->projectileExit.x = defaultProjectileExitX + SUPER_EXIT_OFFSET_X;
    weapon->Attack(WeaponOwner(), true);
  }
  return nullptr;
}

void LongbowActivatedAbility::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                      Weapon::State /*previousState*/) {
  // The exit goes back only when the super attack has just ended; other state changes leave it
  // alone.
  if (EndSuperAttackOnRest(newState, superAttack)) weapon.projectileExit.x = defaultProjectileExitX;
}

void LongbowActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  RemoveAllAddedBuffs();
}

}  // namespace glyphrun
