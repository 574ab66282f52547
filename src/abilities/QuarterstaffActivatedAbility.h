// The quarterstaff's super attack: a dash towards the hero's target, then a swing of its own
// whose hits the compound shield event counts as stuns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

struct Damage;

class QuarterstaffActivatedAbility : public WeaponActivatedAbility {
 public:
  static constexpr int32_t MAX_DASH_AMOUNT = 5;
  // How far left of the camera a dash may land.
  static constexpr int32_t CAMERA_LEFT_MARGIN = 34;

  CustomAttack superAttack;
  std::string dashVfxPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) const;

  // Where the dash lands: 5 cells the way the hero looks, no further than the spot from which
  // the target is just in range and never backwards; right of heroLimitX or left of the
  // camera's x - 34 it stops there.
  [[nodiscard]] static int32_t ComputeDashX(int32_t heroX, bool lookingRight, std::optional<int32_t> targetX,
                                            int32_t weaponRange, int32_t heroLimitX, int32_t cameraX);
  void Dash();
};

}  // namespace glyphrun
