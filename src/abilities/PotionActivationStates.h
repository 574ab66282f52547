// The kinds of potion drink: each one's effects at fixed counts of the drinking animation and
// the count at which it ends. The flashing ones (berserk, experience, vampiric) rework the
// finished grid as post effects, only while the player's screen flashes are on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "abilities/BasePotionActivationState.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;
class Decoration;

class HealingPotionActivationState : public BasePotionActivationState {
 public:
  HealingPotionActivationState() { sfxId = u"potion_healing"; }
  static constexpr std::u16string_view HITPOINTS_ALREADY_FULL = u"tid_potion_21";
  static constexpr int32_t DONE_AT = 20;
  // The workstation task the first healing drink offers.
  static constexpr std::u16string_view UPGRADE_CAULDRON = u"upgrade_cauldron";
  [[nodiscard]] bool CanActivate() override;
  void Activate() override;
  void UpdateTic() override;
};

class DefensivePotionActivationState : public BasePotionActivationState {
 public:
  DefensivePotionActivationState() { sfxId = u"potion_defensive"; }
  int32_t armorToGain = 0;
  void Activate() override;
  void UpdateTic() override;
};

class CleansingPotionActivationState : public BasePotionActivationState {
 public:
  CleansingPotionActivationState() { sfxId = u"potion_cleansing"; }
  static constexpr int32_t DONE_AT = 60;
  static constexpr int32_t RING_X[8] = {-3, -2, 0, 2, 3, 2, 0, -2};
  static constexpr int32_t RING_Z[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  std::string sparkleVfxPrefab;
  // Not reset between drinks.
  int32_t sparkleIndex = 0;
  // Sparkles made in the current drink.
  int32_t sparkles = 0;
  void Activate() override;
  void UpdateTic() override;
  void ReadFields(const engine::TemplateFields& fields) override;
};

// A drink whose one buff is added at one count.
class SingleBuffPotionActivationState : public BasePotionActivationState {
 public:
  SingleBuffPotionActivationState(int32_t buffAt, int32_t doneAt, const char* field, std::u16string sound)
      : buffAt_(buffAt), doneAt_(doneAt), field_(field) {
    sfxId = std::move(sound);
  }
  std::string buff;
  void UpdateTic() override;
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  int32_t buffAt_;
  int32_t doneAt_;
  const char* field_;
};

class StrengthPotionActivationState : public SingleBuffPotionActivationState {
 public:
  StrengthPotionActivationState()
      : SingleBuffPotionActivationState(33, 45, "strengthBuff", u"potion_strength") {}
};

class InvisibilityPotionActivationState : public SingleBuffPotionActivationState {
 public:
  InvisibilityPotionActivationState()
      : SingleBuffPotionActivationState(20, 45, "invisibilityBuff", u"potion_invisibility") {}
};

class LuckyPotionActivationState : public BasePotionActivationState {
 public:
  LuckyPotionActivationState() { sfxId = u"potion_lucky"; }
  std::string criticalChanceBuff;
  std::string criticalMultBuff;
  void UpdateTic() override;
  void ReadFields(const engine::TemplateFields& fields) override;
};

// A drink that flashes the grid: its post effect is added to the renderer it was last drawn on.
class FlashingPotionActivationState : public BasePotionActivationState, public IPostAsciiRendererEffect {
 public:
  // Whether the post effect is on the renderer now (or waits for the first draw).
  [[nodiscard]] bool PostEffectOn() const { return postEffectOn_; }
  // An effect an earlier drink left on goes.
  void Activate() override;
  void Draw(AsciiRenderProcedural& r) override;
  void OnDestroy() override;

 protected:
  // Adds the post effect when screen flashes are on.
  void AddPostEffect();
  void RemovePostEffect();
  // The colour at full strength with flashes on, every component halved otherwise.
  [[nodiscard]] static engine::Color FlashColor(const engine::Color& c);

 private:
  engine::Handle<AsciiRenderProcedural> renderer_;
  bool postEffectOn_ = false;
};

class VampiricPotionActivationState : public FlashingPotionActivationState {
 public:
  VampiricPotionActivationState() { sfxId = u"potion_vampiric"; }
  static constexpr int32_t DONE_AT = 35;
  std::string vampiricBuff;
  int32_t orangeCount = 99;
  void Activate() override;
  void UpdateTic() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  void ReadFields(const engine::TemplateFields& fields) override;
};

class BerserkPotionActivationState : public FlashingPotionActivationState {
 public:
  BerserkPotionActivationState() { sfxId = u"potion_berserk"; }
  static constexpr int32_t DONE_AT = 45;
  std::string berserkBuff;
  float redPercent = -1;
  void Activate() override;
  void UpdateTic() override;
  void Update() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  void ReadFields(const engine::TemplateFields& fields) override;
};

class ExperiencePotionActivationState : public FlashingPotionActivationState {
 public:
  ExperiencePotionActivationState() { sfxId = u"potion_experience"; }
  static constexpr int32_t DONE_AT = 25;
  std::string experienceBuff;
  void UpdateTic() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  void ReadFields(const engine::TemplateFields& fields) override;
};

class LightningPotionActivationState : public BasePotionActivationState {
 public:
  class LightningState : public State {
   public:
    using State::State;
    static inline const State Sweeping{u"Sweeping"};
    static inline const State Damaging{u"Damaging"};
  };
  LightningPotionActivationState() { sfxId = u"potion_lightning"; }
  static constexpr int32_t DAMAGE_AMOUNT = 200;
  static constexpr int32_t SWEEP_AT = 13;
  static constexpr int32_t SWEEP_TICS = 90;
  static constexpr int32_t DAMAGE_TICS = 10;
  // Foes at most this many columns right of the hero are struck; those behind at any distance.
  static constexpr int32_t REACH = 69;
  std::string lightningCloudPrefab;
  engine::Handle<Decoration> cloud;
  void SetState(const State& newState) override;
  void UpdateTic() override;
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  void StrikeFoes();
};

// No kind selects it; it is the bare drink.
class AcrobaticPotionActivationState : public BasePotionActivationState {};

}  // namespace glyphrun
