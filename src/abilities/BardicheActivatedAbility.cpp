// The bardiche swings its super attack at once and puts its own attack back when it rests.
#include "abilities/BardicheActivatedAbility.h"

#include "engine/TemplateFields.h"

namespace glyphrun {

// Lends the weapon a different attack for one swing. ReadFields and Awake prepare that attack,
// ActivateAbility sets it and swings, and HandleWeaponStateChange restores the default when the
// weapon waits or cools down. Each override runs the base version first.
void BardicheActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
}

void BardicheActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
}

SuperAbilityActivationState* BardicheActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  return nullptr;
}

void BardicheActivatedAbility::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                       Weapon::State previousState) {
  WeaponActivatedAbility::HandleWeaponStateChange(weapon, newState, previousState);
  if (newState == Weapon::State::Waiting || newState == Weapon::State::Cooldown) {
    // The check leaves an attack set by something else in place; the buffs go either way.
    if (IsCurrent(superAttack)) SetAttack(defaultAttack, false);
    RemoveAllAddedBuffs();
  }
}

void BardicheActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  // Unequipping drops the buffs too, without waiting for the weapon to reach a resting state.
  RemoveAllAddedBuffs();
}

}  // namespace glyphrun
