// The base of every weapon's activated ability: a component beside the weapon that names the
// ability, keeps its cooldown on the clock shared by its ids, computes its stats from the
// weapon's level and rarity, puts self buffs on the hero and can swap the weapon's attack for
// one of its own until the ability is over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/IAbilityActivationProvider.h"
#include "abilities/MultiIDs.h"
#include "actors/Weapon.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "items/ItemData.h"

namespace glyphrun {

class AbilityClock;
class Character;
class DebuffStatMod;
class StatModifier;
class SuperAbilityActivationState;

// An attack a weapon ability installs on its weapon: the phases, the bullet and the pictures.
struct CustomAttack {
  int32_t castTime = 0;
  int32_t perfTime = 0;
  int32_t cooldown = 0;
  // Empty keeps the weapon's current bullet.
  std::string bulletPrefab;
  std::vector<Weapon::AttackSprites> sprites;
  bool hasLoadedSprites = false;

  // {castTime,perfTime,cooldown,bulletPrefab,sprites:[{idleSprite,castSprite,perfSprite,heroHand,
  // heroFullBody,minDistance,maxDistance}]}; the sprites are child names of the weapon.
  [[nodiscard]] static CustomAttack Read(const engine::TemplateFields& fields);
  // Finds the named child sprites on the weapon's object; a missing one is logged.
  void ResolveSprites(const engine::Component& weapon);
};

class WeaponActivatedAbility : public engine::Component, public IAbilityActivationProvider {
 public:
  enum class BuffApplyPhase : int32_t { Cast = 0, Perf = 1 };

  // ---- Template fields.
  // One id, or two joined by a comma that share one clock.
  std::u16string abilityId;
  // In tics, used when the ability has no "cooldown" stat.
  int32_t cooldown = 30;
  // A child name (or this object when empty) holding the long state the ability runs.
  std::string baseActivationStatePath;
  std::vector<ItemData::Ability> abilityStats;
  BuffApplyPhase applyBuffsOn = BuffApplyPhase::Perf;
  // DebuffStatMod template paths, put on the hero in this order.
  std::vector<std::string> buffsToSelf;

  // ---- Found at creation.
  MultiIDs multiIds;
  engine::Handle<SuperAbilityActivationState> baseActivationState;
  engine::Handle<Weapon> myWeapon;
  std::shared_ptr<AbilityClock> clock;
  CustomAttack defaultAttack;
  std::unique_ptr<CustomAttack> defaultAttackLeft;
  // Points at defaultAttack or at an attack of the member: compared by identity.
  const CustomAttack* currentAttack = nullptr;
  // Which hand's sprites the current attack was put on.
  bool currentAttackIsLeft = false;
  std::vector<engine::Handle<DebuffStatMod>> buffInstancesAdded;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // ---- The provider.
  [[nodiscard]] std::u16string GetId() const override { return multiIds.id_1; }
  [[nodiscard]] bool HasId(std::u16string_view id) const final { return multiIds.Equals(id); }
  [[nodiscard]] Item* GetSourceItem() const final { return myWeapon.get(); }
  [[nodiscard]] AsciiSprite* GetIcon() const final;
  [[nodiscard]] bool IsAvailable() const override { return true; }
  [[nodiscard]] bool IsEnabled() const override { return true; }
  [[nodiscard]] bool IsWaiting() const override;
  [[nodiscard]] float GetCooldownRemaining() const override;
  // Starts the cooldown, applies the buffs when they go on at the cast; the base state or none.
  SuperAbilityActivationState* ActivateAbility() override;

  // ---- What members override.
  virtual void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState);
  virtual void HandleCooldownComplete(AbilityClock& /*clock*/) {}
  virtual void HandleUnequipped(Character* character, Weapon* weapon);
  [[nodiscard]] virtual int32_t ComputeCooldown() const;

  // The first record of abilityStats with the id, exactly; none without one.
  [[nodiscard]] const ItemData::Ability* FindAbilityWithId(std::u16string_view id) const;
  // The named stat at the weapon's level and rarity; 0 when the ability has no such stat.
  [[nodiscard]] virtual float ComputeStatWithId(std::u16string_view id) const;

  void ApplyBuffs();
  // The buff put on the hero, or none (a dead hero, a template that does not make one).
  DebuffStatMod* AddBuff(const std::string& templatePath);
  void RemoveAllAddedBuffs();
  void SetAttack(CustomAttack& attack, bool isLeftHandAttack);
  [[nodiscard]] bool IsCurrent(const CustomAttack& attack) const { return currentAttack == &attack; }
  // The common end of a super attack: on Waiting or Cooldown the default attack comes back and
  // the self buffs end; on Performing the Perf buffs go on. True when it put the default back.
  bool EndSuperAttackOnRest(Weapon::State newState, const CustomAttack& superAttack);

  [[nodiscard]] float ComputeCooldownReductionMultiplier() const {
    return ComputeCooldownReductionMultiplier(myWeapon.get());
  }
  // (100 - r) / 100 with r the owner's "cooldown_reduction" talent passed through every stat
  // modifier controller of the weapon; 1 without a weapon.
  [[nodiscard]] static float ComputeCooldownReductionMultiplier(const Weapon* weapon);

 protected:
  // A hero at no hit points is dead although its death scene has not ended the run yet.
  [[nodiscard]] static bool IsLiving(const Character* hero);
  // The weapon's owner, the target its super attacks name.
  [[nodiscard]] Character* WeaponOwner() const;
  // Reads a CustomAttack field when present.
  static void ReadAttack(const engine::TemplateFields& fields, std::string_view key, CustomAttack& attack);
  // Resolves a member's attack sprites; call from Awake.
  void ResolveAttack(CustomAttack& attack) const;

 private:
  void InitDefaultAttack();

  engine::Subscription stateChange_;
  engine::Subscription unequipped_;
  engine::Subscription cooldownComplete_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::WeaponActivatedAbility::BuffApplyPhase> {
  using E = glyphrun::WeaponActivatedAbility::BuffApplyPhase;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Cast, u"Cast"}, {E::Perf, u"Perf"}};
};
