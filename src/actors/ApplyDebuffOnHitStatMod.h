// Its weapon's hits put a further modifier on the struck character. Its ApplyTo builds the
// further modifier for every member that applies one: the template named by the first custom
// parameter of the instigator's stat, its duration or stats taken from the instigator.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class Character;
class Item;

class ApplyDebuffOnHitStatMod : public StatModifier {
 public:
  static constexpr const char* TEMPLATE_FOLDER = "Weapons/StatModifiers/";

  // Builds the further modifier from the instigator and attaches it to the target; a dead
  // target gets none. Faults of the instigator's data are logged; the hit goes on.
  static void ApplyTo(StatModifier* instigator, Character& target);

  // Whether the hit came from a bullet of the weapon.
  [[nodiscard]] static bool IsHitOfWeapon(const Damage& dmg, const Item* weapon);

  void Init() override;
  void End() override;
};

}  // namespace glyphrun
