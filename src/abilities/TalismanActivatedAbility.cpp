// The talisman's cast and the summon toggled at each strike of its weapon.
#include "abilities/TalismanActivatedAbility.h"

#include "abilities/SummonManager.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"

namespace glyphrun {

// Turns each strike of a weapon into a toggle for one summon. ActivateAbility starts the weapon's
// attack and nothing more; the summon comes later, when HandleWeaponStateChange sees the weapon
// reach Performing and calls SummonElemental. The owner's SummonManager holds the only record of
// whether the ally is present, so no flag is kept here.
void TalismanActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  summonId = fields.String("summonId", summonId);
}

void TalismanActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  if (summonId.empty()) Utils::LogError(u"Talisman without a summonId on " + ActorRun::ObjectText(*this));
}

SuperAbilityActivationState* TalismanActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  // The attack started here is what brings the weapon to Performing, so the cast needs no summon
  // call of its own; adding one would toggle twice.
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  ActorRun::PlaySfx(u"wand_cast");
  return nullptr;
}

void TalismanActivatedAbility::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                       Weapon::State /*previousState*/) {
  if (newState != Weapon::State::Performing) return;
  if (applyBuffsOn == BuffApplyPhase::Perf) ApplyBuffs();
  // Every strike toggles, the ability's and the weapon's ordinary ones alike.
  SummonElemental();
}

void TalismanActivatedAbility::SummonElemental() {
  Character* owner = WeaponOwner();
  SummonManager* manager = owner ? owner->GetComponent<SummonManager>() : nullptr;
  if (!manager) {
    Utils::LogError(u"Couldn't summon " + summonId);
    return;
  }
  // The test is by id: a first strike summons, a second dismisses, a third summons again.
  if (manager->HasSummonWithId(summonId)) {
    manager->Unsummon(summonId);
  } else {
    (void)manager->SummonAlly(summonId, myWeapon.get());
  }
}

}  // namespace glyphrun
