// The final boss's last form on a first victory: Dysangelos gives the soulstones back, falls,
// pleads and drops the Moondial for the hero, shrinks to his small stone form and, once the
// Moondial's pick-up and the credits are over, asks the hero to evolve; the hero grows its big
// head and the run completes. He holds the level back until then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "abilities/ScreenFlash.h"
#include "actors/Decoration.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class NPCDialogBubble;
class Weapon;

class DysangelosEpilogue : public Decoration, public IPostAsciiRendererEffect {
 public:
  enum class State : int32_t {
    Waiting = 0,
    WhiteFadeBack = 1,
    FallingToGround = 2,
    ExperienceDialog = 3,
    TalkDenial = 4,
    TalkAnger = 5,
    ShowingMoondial = 6,
    TalkBargain = 7,
    DroppingMoondial = 8,
    Devolving = 9,
    TalkDepression = 10,
    TalkAcceptance = 11,
    TalkVisitMe = 12,
    WaitingForCredits = 13,
    TalkExpectingYouToEvolve = 14,
    HeroEvolves = 15,
    TalkReally = 16,
    TalkWow = 17,
    TalkNoFlying = 18,
    TalkDisturbance = 19,
    Completed = 20,
  };

  static constexpr int32_t FADE_BACK_TICS = 80;
  static constexpr int32_t FALLING_TICS = 45;
  static constexpr int32_t EXPERIENCE_TICS = 5;
  static constexpr int32_t SHOWING_MOONDIAL_TICS = 30;
  static constexpr int32_t DROP_TIC = 17;
  static constexpr int32_t DROPPING_TICS = 59;
  static constexpr int32_t DEVOLVING_TICS = 70;
  static constexpr int32_t BIG_HEAD_TIC = 95;
  static constexpr int32_t EVOLVING_TICS = 134;

  int32_t heroApproachOffsetX = -24;
  int32_t heroAfterPickupOffsetX = -14;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<AsciiAnimation> returningStonesAnm, fallingToGroundAnm, showsMoondialAnm, dropsMoondialAnm,
      devolvingAnm, devolvedIdleAnm, bigHeadVfxAnm;
  std::string moondialDropPath = "Level/Story/MoondialDrop";
  int32_t dropOffsetX = 4;
  int32_t dropTravelTics = 30;
  float dropTravelX = -0.48f;
  engine::Handle<Weapon> rememberWeaponLeft, rememberWeaponRight;
  State currentState = State::Waiting;
  int32_t elapsedStateTics = 0;

  DysangelosEpilogue();
  [[nodiscard]] static std::u16string_view StateName(State s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

  void SetState(State newState);
  void HandleDialogButtonDone();
  void DropMoondial();
  void UnequipHero();
  void ReequipHero();
  void EnableBigHead();
  [[nodiscard]] float whiteScreenPercent() const { return flash_._flashPercent; }
  [[nodiscard]] bool IsFlashing() const { return flash_.Registered(); }
  [[nodiscard]] bool InTalkState() const;

 private:
  void Talk(std::u16string_view message, bool withName = false);
  void Show(AsciiAnimation* anm);

  std::string animationPaths_[7];
  engine::ScopedSubscription doneSub_;
  ScreenFlash flash_;
  bool completing_ = false;
};

}  // namespace glyphrun
