// The aether elemental: during each attack it strikes every foe near the hero and leaves it
// unstable; its devour is on the HUD for as long as it lives. Its numbers come from the stats of
// the weapon that summoned it.
#pragma once

#include <cstdint>
#include <string>

#include "abilities/Summon.h"

namespace glyphrun {

class UnstableStatMod;
class VoidweaverDevourAbility;

class Voidweaver : public Summon {
 public:
  // Reach of its hit, in columns right of the hero.
  static constexpr int32_t RANGE = 30;
  // The tic of its attack at which the hit lands.
  static constexpr int32_t HIT_TIC = 15;

  // ---- Set on the template.
  std::string unstablePrefab;

  // ---- From the stats.
  int32_t summonDamage = 0;
  int32_t unstableDuration = 0;
  float unstableArmorGain = 0;
  float unstableChance = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The first frame: the devour goes on the HUD, then the stats of the summoning weapon.
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;

  // The template's unstable debuff on a living target; none when it cannot be made (logged).
  UnstableStatMod* AddDebuffUnstable(Character* target, std::string_view templatePath);

 private:
  void StrikeFoesNearHero();
  [[nodiscard]] VoidweaverDevourAbility* Devour() const;
};

}  // namespace glyphrun
