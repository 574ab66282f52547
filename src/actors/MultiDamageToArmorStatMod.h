// Hits of its weapon (or, for the shield's ability, the bearer's own hits) count several times
// against the struck character's armour.
#pragma once

#include <string_view>

#include "actors/StatModifier.h"

namespace glyphrun {

class MultiDamageToArmorStatMod : public StatModifier {
 public:
  static constexpr std::u16string_view ShieldAbilityId = u"your_attacks_double_damage_to_armor";

  void Init() override;
  void End() override;

 private:
  void HandleCharacterGoingToTakeDamage(Character* c, Damage& dmg);
};

}  // namespace glyphrun
