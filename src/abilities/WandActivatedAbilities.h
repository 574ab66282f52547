// The six elemental wands' abilities, paid with armour and acting on the foes in reach (alive,
// less than 55 columns ahead of the hero, those behind included): Aether's share of their life,
// Fire's explosion, Ice's frost stun, Poison's plague bullet, Stone's pull into the hero's
// lane, Vigor's cleanse and its green flash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abilities/ScreenFlash.h"
#include "abilities/StaffActivatedAbilities.h"
#include "engine/Handle.h"

namespace glyphrun {

class Bullet;
class Enemy;
struct Damage;

class WandActivatedAbility : public ElementalWeaponAbility {
 public:
  static constexpr int32_t DEFAULT_RANGE = 55;

  // Whether a foe is in reach of a wand: alive and x < hero x + range.
  [[nodiscard]] static bool InReach(const Enemy& foe, int32_t heroX, int32_t range);
  // The level's foes in reach from the last to the first.
  [[nodiscard]] static std::vector<Enemy*> FoesInReach(int32_t range, bool skipBosses);

 protected:
  // The wand is the left one when it is the hero's left-hand weapon.
  [[nodiscard]] bool IsLeft() const;
  // Sets the super attack of the wand's hand and starts it at the owner.
  void StartSuperAttack(CustomAttack& left, CustomAttack& right);
  // On Waiting or Cooldown with a super attack current: before(), the hand's own attack back,
  // Waiting at once. On Performing: the Perf buffs.
  template <class F>
  void EndSuperAttack(Weapon& weapon, Weapon::State newState, const CustomAttack& left,
                      const CustomAttack& right, F&& before);
};

class WandActivatedAbilityAether : public WandActivatedAbility {
 public:
  int32_t RANGE = DEFAULT_RANGE;
  CustomAttack superAttackL;
  CustomAttack superAttackR;
  std::string lightingVfxPrefab;
  std::vector<engine::Handle<Enemy>> targets;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void FindTargets();
  void SpawnLighting() const;
  // ceil(p / 100 x hit points now) of pure damage to each target.
  void DealDamage() const;
};

class WandActivatedAbilityFire : public WandActivatedAbility {
 public:
  static constexpr int32_t RANGE = DEFAULT_RANGE;
  static constexpr int32_t HERO_POSITION_OFFSET = 22;
  std::string explosionVfxPrefab;
  int32_t averagedPosX = 0;
  int32_t averagedPosZ = 0;
  int32_t averagedPosY = 0;
  int32_t verticalAoE = 0;
  int32_t horizontalAoE = 0;
  CustomAttack superAttackL;
  CustomAttack superAttackR;
  std::vector<engine::Handle<Enemy>> targets;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  // The centre of the candidates (integer division), else 22 ahead of the hero; then those
  // outside the explosion's box leave.
  void FindTargets();
  void DealDamage() const;
};

class WandActivatedAbilityIce : public WandActivatedAbility {
 public:
  static constexpr int32_t RANGE = DEFAULT_RANGE;
  static constexpr int32_t ANIMATION_REPEAT_COUNT = 10;
  static constexpr std::u16string_view STUN_ID = u"debuff_frost_stun";
  std::string windVfxPrefab;
  std::string windChainVfxPrefab;
  std::string debuffStunPrefab;
  CustomAttack superAttackL;
  CustomAttack superAttackR;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  // Bosses are stunned too.
  void ApplyStun();
  DebuffStatMod* AddDebuffStun(Character& character, const std::string& templatePath);
  void AddAnimations();
  // The wind's draws come from the engine's general source, not the level's seeded one.
  void AddAnimationsRandomised();
};

class WandActivatedAbilityPoison : public WandActivatedAbility {
 public:
  static constexpr int32_t BULLET_OFFSET = 3;
  // Only its bullet is used.
  CustomAttack superAttack;
  std::string debuffToApply;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  SuperAbilityActivationState* ActivateAbility() override;
  Bullet* MakeBullet();
  // Every hit of the plague bullet weakens the foe it hits.
  void HandleCharacterTookDamage(Character* character, const Damage& damage);

 private:
  engine::Subscription tookDamage_;
};

class WandActivatedAbilityStone : public WandActivatedAbility {
 public:
  int32_t RANGE = DEFAULT_RANGE;

  void ReadFields(const engine::TemplateFields& fields) override;
  SuperAbilityActivationState* ActivateAbility() override;
  void RearrangeFoes() const;
};

class WandActivatedAbilityVigor : public WandActivatedAbility, public IPostAsciiRendererEffect {
 public:
  int32_t RANGE = DEFAULT_RANGE;
  ScreenFlash flash;

  WandActivatedAbilityVigor();
  void ReadFields(const engine::TemplateFields& fields) override;
  void OnDestroy() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void CleanseFoes() const;
  void ApplyPostEffect(AsciiRenderProcedural& renderer) override { flash.Apply(renderer, *this); }
};

}  // namespace glyphrun
