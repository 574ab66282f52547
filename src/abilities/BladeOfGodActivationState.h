// The blade's long activation: the blade rises and glows for 12 tics, Pallas descends for 30
// and strikes every living foe before the camera's x + 30, then leaves in 10. Each foe the
// strike hurts charges the hero with smite stacks; while the hero holds this blade's stacks,
// every debuff that lands on a foe spends one for extra aether damage, in play or not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "abilities/SuperAbilityActivationState.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class Character;
class DebuffStatMod;
class StatModifier;
struct Damage;

class BladeOfGodActivationState : public SuperAbilityActivationState {
 public:
  class BladeState : public State {
   public:
    using State::State;
    static inline const State PallasEnter{u"PallasEnter"};
    static inline const State PallasExit{u"PallasExit"};
  };

  // Reach of the strike, counted from the game camera's x.
  static constexpr int32_t RANGE = 30;
  static constexpr int32_t STARTING_TICS = 12;
  static constexpr int32_t PALLAS_ENTER_TICS = 30;
  static constexpr int32_t PALLAS_EXIT_TICS = 10;

  // News for the blade's goals.
  static inline engine::Event<int32_t> OnSmiteGained;
  static inline engine::Event<Character*> OnFoeKilledByStrike;
  // (bonus before the Fire rounding, the damage dealt, hit points and armour before, the foe)
  static inline engine::Event<int32_t, const Damage&, int32_t, Character*> OnSmiteDamage;

  // Children of the state's object named on the template.
  engine::Handle<AsciiAnimation> pallasAnm;
  engine::Handle<AsciiAnimation> weaponFocusVfx;
  // One smite stack; its id is "smite".
  std::string smiteBuffPrefab;
  int32_t smiteGainedCount = 0;
  // The smites blades have put on the hero, oldest first; one list for every blade.
  static inline std::vector<engine::Handle<DebuffStatMod>> smiteStack;
  // The damages of the current strike: only these, by identity, gain smites.
  std::vector<std::unique_ptr<Damage>> validDamageObjects;

  BladeOfGodActivationState();
  ~BladeOfGodActivationState() override;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Activate() override;
  void SetState(const State& newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r) override;

  // Ends the oldest smite and drops it from the list.
  static void RemoveOneSmite();
  void DealDamage();
  [[nodiscard]] int32_t ComputeDamageAmountPerFoe() const;
  [[nodiscard]] int32_t ComputeDamageBonusFromSmite() const;
  // The size of the hero's first "smite" stack when it is this blade's, else 0.
  [[nodiscard]] int32_t GetSmiteCount() const;
  // The smite put on the hero, or none (a dead hero, a template that makes none).
  DebuffStatMod* AddBuff(const std::string& templatePath);
  void SetWeaponFrame(int32_t frameIndex);

  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void HandleDebuffAdded(Character* character, StatModifier* debuff);

  // The smite on a foe of that element: Fire takes half again, halves to even.
  [[nodiscard]] static int32_t SmiteAmountFor(int32_t bonus, bool fire);

 private:
  [[nodiscard]] bool IsOwnStrike(const Damage& damage) const;

  std::string pallasName_;
  std::string focusName_;
  engine::Subscription tookDamage_;
  engine::Subscription debuffAdded_;
};

}  // namespace glyphrun
