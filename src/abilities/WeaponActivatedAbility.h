// The base of every weapon's activated ability. Until the abilities come, its stat records (the
// item details read them) and its cooldown rule, which the dash shares.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "items/ItemData.h"

namespace glyphrun {

class Weapon;

class WeaponActivatedAbility : public engine::Component {
 public:
  std::vector<ItemData::Ability> abilityStats;

  // The first record of abilityStats with the id, exactly; none without one.
  [[nodiscard]] const ItemData::Ability* FindAbilityWithId(std::u16string_view id) const;
  // The named stat at the weapon's level and rarity; 0 when the ability has no such stat.
  [[nodiscard]] virtual float ComputeStatWithId(std::u16string_view id) const;

  // (100 - r) / 100 with r the owner's "cooldown_reduction" talent passed through every stat
  // modifier controller of the weapon; 1 without a weapon.
  [[nodiscard]] static float ComputeCooldownReductionMultiplier(const Weapon* weapon);
};

}  // namespace glyphrun
