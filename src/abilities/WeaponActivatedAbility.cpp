// The cooldown reduction of a weapon's abilities, in single precision.
#include "abilities/WeaponActivatedAbility.h"

#include "actors/Character.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"

namespace glyphrun {

float WeaponActivatedAbility::ComputeCooldownReductionMultiplier(const Weapon* weapon) {
  if (!weapon) return 1;
  const Character* owner = weapon->Owner.get();
  float reduction = owner ? owner->TalentFloat(u"cooldown_reduction") : 0.0f;
  weapon->ForEachStatModController(
      [&reduction](StatModController& c) { reduction = c.ModCooldownReduction(reduction); });
  return (100.0f - reduction) / 100.0f;
}

const ItemData::Ability* WeaponActivatedAbility::FindAbilityWithId(std::u16string_view id) const {
  for (const ItemData::Ability& a : abilityStats) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

float WeaponActivatedAbility::ComputeStatWithId(std::u16string_view /*id*/) const { return 0; }

}  // namespace glyphrun
