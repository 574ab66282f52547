// The base of every weapon's activated ability. Until the abilities come, only what the item
// details read: the ability's stat records and its cooldown multiplier (1: no reduction).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "items/ItemData.h"

namespace glyphrun {

class Weapon;

class WeaponActivatedAbility : public engine::Component {
 public:
  std::vector<ItemData::Ability> abilityStats;

  [[nodiscard]] float ComputeCooldownReductionMultiplier() const { return 1.0f; }
  [[nodiscard]] static float ComputeCooldownReductionMultiplier(const Weapon* /*weapon*/) { return 1.0f; }
};

}  // namespace glyphrun
