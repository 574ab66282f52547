// The mask's activation: the hero bows, the serpent Nagaraja arrives, spits poison at foes on
// screen (each spit that hits leaves a "feeble" debuff) and leaves. While the mask exists, every
// debuff that lands on another character lasts a percentage longer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abilities/SuperAbilityActivationState.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class Bullet;
class Character;
class DebuffStatMod;
class Enemy;
class StatModifier;
class Weapon;
struct Damage;

class CultMaskActivationState : public SuperAbilityActivationState {
 public:
  class MaskState : public State {
   public:
    using State::State;
    static inline const State NagarajaEnter{u"NagarajaEnter"};
    static inline const State NagarajaSpit{u"NagarajaSpit"};
    static inline const State NagarajaExit{u"NagarajaExit"};
  };

  // Foes at x < the camera's x + RANGE are in reach.
  static constexpr int32_t RANGE = 30;
  static constexpr int32_t BOW_TICS = 12;
  static constexpr int32_t ENTER_TICS = 29;
  static constexpr int32_t SPIT_TICS = 16;
  static constexpr int32_t SPIT_AT = 10;
  static constexpr int32_t EXIT_TICS = 28;

  // Child animations of the state's object, named on the template.
  engine::Handle<AsciiAnimation> nagarajaEnterAnm, nagarajaSpitAnm, nagarajaExitAnm, playerBowingAnm;
  std::string poisonBulletPrefab;
  std::string feebleDebuffPrefab;
  int32_t totalSpits = 0;
  int32_t spitCount = 0;
  bool isRenderingHero = false;
  std::vector<engine::Handle<Enemy>> possibleTargets;
  std::vector<engine::Handle<Bullet>> activeBullets;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Activate() override;
  void SetState(const State& newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r) override;

  void Spit();
  // The debuff put on the character, or none (a dead hero, a template that makes none).
  DebuffStatMod* AddDebuff(Character& character, const std::string& templatePath);
  [[nodiscard]] int32_t ComputeDamageAmountPerFoe() const;
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void HandleDebuffAdded(Character* character, StatModifier* debuff);

 private:
  [[nodiscard]] Weapon* Mask() const;
  void ApplyWeaponCosmetics(Weapon& weapon, AsciiAnimation* animation) const;
  [[nodiscard]] static AsciiSprite* SpriteOf(const AsciiAnimation* animation);
  static void Restart(AsciiAnimation* animation);

  std::string enterName_, spitName_, exitName_, bowingName_;
};

}  // namespace glyphrun
