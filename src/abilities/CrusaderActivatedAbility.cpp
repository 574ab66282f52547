// Sanctity as the shield ability's condition, and its super attack.
#include "abilities/CrusaderActivatedAbility.h"

#include "actors/Character.h"
#include "actors/StatModController.h"

namespace glyphrun {

// Makes the ability available through a debuff on the hero and, when it is used, puts the super
// attack on the weapon before swinging it and handing over to the base activation. The attack has
// to be read in ReadFields and resolved in Awake before that, and the weapon's state changes later
// decide when it ends.
void CrusaderActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
}

void CrusaderActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
}

bool CrusaderActivatedAbility::IsEnabled() const {
  const Character* owner = WeaponOwner();
  const StatModController* controller = owner ? owner->statModController.get() : nullptr;
  if (!controller) return false;
  for (const StatModController::Stack& stack : controller->debuffs) {
    // Only the front modifier is compared, so a sanctity deeper in a stack does not count.
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (first && first->id == u"sanctity") return true;
  }
  return false;
}

SuperAbilityActivationState* CrusaderActivatedAbility::ActivateAbility() {
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  return WeaponActivatedAbility::ActivateAbility();
}

void CrusaderActivatedAbility::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                       Weapon::State /*previousState*/) {
  (void)EndSuperAttackOnRest(newState, superAttack);
}

}  // namespace glyphrun
