// What every potion drink shares: the empty-bottle refusal, emptying the bottle, the bottle that
// rises over the hero's head for 10 tics and then the drinking animation, which ends the drink
// after 450 tics at the latest. Each kind adds its effects at fixed counts of that animation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "abilities/SuperAbilityActivationState.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;
class Hero;
class Potion;
class StatModifier;

class BasePotionActivationState : public SuperAbilityActivationState {
 public:
  class PotionState : public State {
   public:
    using State::State;
    static inline const State BottleRising{u"BottleRising"};
    static inline const State BottleMorphing{u"BottleMorphing"};
  };

  static constexpr std::u16string_view EMPTY_BOTTLE = u" Cannot activate empty bottle. ";
  static constexpr int32_t RISING_TICS = 10;
  static constexpr int32_t MORPHING_TICS = 450;

  // The drinking animation, a child of the state's object named on the template.
  engine::Handle<AsciiAnimation> bottleMorphAnm;
  bool dimBottleColorMorph = true;
  engine::Handle<AsciiSprite> potionIcon;
  float offsetY = 0;
  // Played as the drink starts.
  std::u16string sfxId;

  [[nodiscard]] bool CanActivate() override;
  void Activate() override;
  void SetState(const State& newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r) override;
  void Update() override;

  // A buff made from the template on the hero, with the potion as its source; none, after an
  // error line, when the template cannot be made.
  StatModifier* AddBuff(std::string_view templatePath);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 protected:
  [[nodiscard]] static Hero* TheHero();
  // The count of BottleMorphing after the base step, or -1 in any other state.
  [[nodiscard]] int32_t MorphCount() const;
  // A heal of the amount tagged "potion", with its sound; nothing below 1.
  static void Heal(Hero& hero, int32_t amount);
  // min(maximum / 2, missing), when the hero is hurt.
  static void HealHalf(Hero& hero);

 private:
  std::string morphAnimationName_;
};

}  // namespace glyphrun
