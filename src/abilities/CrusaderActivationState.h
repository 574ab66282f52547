// The shield's cross: one tic to start, 15 of the cross over the hero, then, as it ends, the
// hero is healed one hit point for each cleansable timed debuff on him, cleansed, and made pure.
#pragma once

#include <cstdint>
#include <string>

#include "abilities/SuperAbilityActivationState.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class Character;
class DebuffStatMod;

class CrusaderActivationState : public SuperAbilityActivationState {
 public:
  class CrusaderState : public State {
   public:
    using State::State;
    static inline const State Cross{u"Cross"};
  };

  static constexpr int32_t CROSS_TICS = 15;

  // A child of the state's object named on the template.
  engine::Handle<AsciiAnimation> cross;
  std::string pureBuffPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void SetState(const State& newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r) override;

  // Heals the target by the count of its cleansable, timed, negative modifiers (0 too).
  static void CountDebuffsAndHeal(Character& target);
  // The buff put on the target, or none (a dead target, a template that makes none).
  DebuffStatMod* AddBuff(Character& target, const std::string& templatePath);

 private:
  std::string crossName_;
};

}  // namespace glyphrun
