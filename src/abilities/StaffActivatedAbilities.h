// The six elemental staffs' abilities, paid with armour and acting on the hero: Aether's reach,
// Fire's infernal super attack, Ice's freeze, Poison's berserk super attack and its red flash,
// Stone's dodge, Vigor's protection. Each does its work, then the base step once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "abilities/ScreenFlash.h"
#include "abilities/WeaponActivatedAbility.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

// What the staffs and wands share: the armour price and the modifier recipe.
class ElementalWeaponAbility : public WeaponActivatedAbility {
 public:
  // Armour needed to fire and spent by each activation.
  float armorCost = 5;

  void ReadFields(const engine::TemplateFields& fields) override;
  // False without an owner; else whether the owner has at least armorCost armour.
  [[nodiscard]] bool IsEnabled() const override;

  // How one of the staff's modifiers is set before it goes on the hero.
  struct ModifierSettings {
    // Named: set after the source item (which copies the staff's element) and so wins.
    std::optional<ItemData::Element> element;
    int32_t duration = -1;
    // Set after Init instead of before.
    bool durationAfterInit = false;
    std::optional<bool> positive;
    std::optional<float> baseValue;
    // A burn's damage per period, set before Init.
    std::optional<int32_t> damagePerPeriod;
  };
  // Made from the template, given the staff, the hero and the settings, initialised and put on
  // the hero; none (and failText + the ability logged) when the template makes nothing.
  DebuffStatMod* AddModifier(const std::string& templatePath, const ModifierSettings& settings,
                             std::u16string_view failText);
  // floor(stat x 30) in tics.
  [[nodiscard]] int32_t StatTics(std::u16string_view statId) const;

 protected:
  void SpendArmor() const;
  // The template placed where the hero stands and added to the level.
  void SpawnAtHero(const std::string& templatePath) const;
  [[nodiscard]] std::u16string DebuffFailText(const std::string& templatePath) const;
};

class StaffActivatedAbilityAether : public ElementalWeaponAbility {
 public:
  std::string buff_range;
  std::string buff_bulletWidth;
  std::string aetherPowerVfxPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  SuperAbilityActivationState* ActivateAbility() override;
};

class StaffActivatedAbilityFire : public ElementalWeaponAbility {
 public:
  int32_t moveSpeed = -1;
  std::string buffInfernalPrefab;
  std::string buffMoveSpeedPrefab;
  CustomAttack superAttack;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  // floor(stat "buff_duration" x 30).
  [[nodiscard]] int32_t ComputeBuffDuration() const;
  // A refresh restarts a buff with the template's length: this staff's own get theirs back.
  void HandleDebuffReset(Character* character, StatModifier* debuff) const;

 private:
  [[nodiscard]] std::u16string TemplateId(const std::string& path) const;
  engine::Subscription debuffReset_;
};

class StaffActivatedAbilityIce : public ElementalWeaponAbility {
 public:
  static constexpr float ATTACK_SPEED_DEBUFF = -10000;
  std::string buffFrozenPrefab;
  std::string debuffMoveSpeedPrefab;
  std::string debuffAttackSpeedPrefab;
  std::string debuffWeaponSwapLock;

  void ReadFields(const engine::TemplateFields& fields) override;
  SuperAbilityActivationState* ActivateAbility() override;
};

class StaffActivatedAbilityPoison : public ElementalWeaponAbility, public IPostAsciiRendererEffect {
 public:
  std::string buffBerserkPrefab;
  CustomAttack superAttack;
  ScreenFlash flash;

  StaffActivatedAbilityPoison();
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void ApplyPostEffect(AsciiRenderProcedural& renderer) override { flash.Apply(renderer, *this); }
};

class StaffActivatedAbilityStone : public ElementalWeaponAbility {
 public:
  int32_t dodgeAmount = 10;
  std::string dodgeVfxPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  SuperAbilityActivationState* ActivateAbility() override;
};

class StaffActivatedAbilityVigor : public ElementalWeaponAbility {
 public:
  std::string buffProtectionPrefab;
  std::string protectionVfxPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  SuperAbilityActivationState* ActivateAbility() override;
};

// The flash fields of a template: flashPercent, flashSpeed, flashColour.
void ReadFlashFields(const engine::TemplateFields& fields, ScreenFlash& flash);

}  // namespace glyphrun
