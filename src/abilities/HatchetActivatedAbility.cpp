// Two throws in a row; every cooldown after that (or after an ordinary attack) puts the
// hatchet's own attack back.
#include "abilities/HatchetActivatedAbility.h"

#include "engine/TemplateFields.h"

namespace glyphrun {

void HatchetActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "attack0", attack0);
  ReadAttack(fields, "attack1", attack1);
}

void HatchetActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(attack0);
  ResolveAttack(attack1);
}

SuperAbilityActivationState* HatchetActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  SetAttack(attack0, false);
  // Set before the attack starts, so a state change raised from within Attack already finds the
  // first throw under way. No long state is returned: the weapon's own state changes drive the
  // rest.
  attackIndex = 1;
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  return nullptr;
}

void HatchetActivatedAbility::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                      Weapon::State /*previousState*/) {
  if (newState == Weapon::State::Cooldown) {
    // The first cooldown after activation starts the second throw instead of resting. The index
    // runs 1, 2, 0, and at 2 the next cooldown restores the default attack.
    if (attackIndex == 1) {
      SetAttack(attack1, false);
      attackIndex = 2;
      weapon.Attack(WeaponOwner(), true);
    } else {
      SetAttack(defaultAttack, false);
      attackIndex = 0;
    }
  } else if (newState == Weapon::State::Performing && applyBuffsOn == BuffApplyPhase::Perf) {
    ApplyBuffs();
  }
}

void HatchetActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  // Left at 1, the index would make the next cooldown after equipping set off a second throw that
  // nobody activated.
  attackIndex = 0;
}

}  // namespace glyphrun
