// When the arm may steal, and its super attack's start and end.
#include "abilities/SkeletonArmActivatedAbility.h"

#include "abilities/AbilityClock.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"

namespace glyphrun {

// Decides when the arm may steal and starts the swing that goes with it. IsEnabled checks the
// owner's debuffs and the hero AI's target; ActivateAbility then starts superAttack and returns
// the base class's activation state, which runs the steal. Once the weapon comes to rest, the
// state change handler ends the super attack.
void SkeletonArmActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
}

void SkeletonArmActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
  if (clock) clock->cannotBeCleared = true;
}

// The distance is signed, so a target to the left never qualifies. With a range of 7 the target
// must be 4 to 8 cells to the right. An owner that is not a Hero has no AI to ask and gets false.
bool SkeletonArmActivatedAbility::IsEnabled() const {
  const Weapon* weapon = myWeapon.get();
  const Character* owner = weapon ? weapon->Owner.get() : nullptr;
  const StatModController* controller = owner ? owner->statModController.get() : nullptr;
  if (!controller || controller->debuffs.empty()) return false;
  const auto* hero = dynamic_cast<const Hero*>(owner);
  const HeroAI* ai = hero ? hero->AI() : nullptr;
  const Enemy* target = ai ? ai->targetEnemy.get() : nullptr;
  if (!target || !target->Alive()) return false;
  const int64_t d = static_cast<int64_t>(target->PositionX) - owner->PositionX;
  if (d <= MIN_DISTANCE || d > static_cast<int64_t>(weapon->range) + 1) return false;
  // The first modifier stands for its whole stack; which item it came from is not checked here.
  for (const StatModController::Stack& stack : controller->debuffs) {
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (first && first->id == u"pick_pocket") return true;
  }
  return false;
}

SuperAbilityActivationState* SkeletonArmActivatedAbility::ActivateAbility() {
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  return WeaponActivatedAbility::ActivateAbility();
}

void SkeletonArmActivatedAbility::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                          Weapon::State /*previousState*/) {
  (void)EndSuperAttackOnRest(newState, superAttack);
}

void SkeletonArmActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  RemoveAllAddedBuffs();
}

}  // namespace glyphrun
