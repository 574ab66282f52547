// The final boss's first form: Dysangelos waits on the plateau's boss screen, walks the hero in,
// talks (a different talk at each of the star levels 3, 4 and 5, once each), steals the
// Soulstones, flashes the grid white and fights. Beaten at level 3 he talks and the run
// completes; from level 4 on he hands over to the elementalist. A hero who holds the Moondial
// is greeted instead and robbed at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ScreenFlash.h"
#include "actors/Enemy.h"
#include "content/story/bosses/FinalBossStage.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class Decoration;
class NPCDialogBubble;

class DysangelosBearer : public Enemy, public IPostAsciiRendererEffect {
 public:
  enum class BearerState : int32_t {
    Waiting = 0,
    Approach = 1,
    PreEnterSmallPause = 2,
    DysangelosEnter = 3,
    PostEnterSmallPause = 4,
    TalkGreetings = 5,
    TalkNothingHappened = 6,
    RevealsIn = 7,
    TalkStonehead = 8,
    RevealsOut = 9,
    TalkTruePower = 10,
    TalkUnmakingYou = 11,
    TalkBelieveInLight = 12,
    TalkYourMemories = 13,
    TalkRealmOfDarkness = 14,
    Stealing = 15,
    WhiteFlash = 16,
    WhiteFadeBack = 17,
    PreFightPause = 18,
    Fighting = 19,
    TalkDefeated = 20,
    ExperienceDialog = 21,
    Completed = 22,
    TalkEvolving = 23,
    EvolvingToElementalist = 24,
    EvolvingWhiteFlash = 25,
    DevolvedTalking = 26,
    DevolvedStealing = 27,
  };

  static constexpr std::u16string_view DYSANGELOS_BEARER_INTRO = u"dysangelos_bearer_intro";
  static constexpr std::u16string_view DYSANGELOS_BEARER_UNMAKING_YOU = u"dysangelos_bearer_unmaking_you";
  static constexpr std::u16string_view DYSANGELOS_BEARER_BELIEVE_IN_LIGHT =
      u"dysangelos_bearer_believe_in_light";
  static constexpr std::u16string_view DYSANGELOS_BEARER_RETURN_TO_STONE =
      u"dysangelos_bearer_return_to_stone";
  static constexpr int32_t SMALL_PAUSE_TICS = 20;
  static constexpr int32_t STEALING_TICS = 280;
  static constexpr int32_t WHITE_FLASH_TICS = 15;
  static constexpr int32_t FADE_BACK_TICS = 60;
  static constexpr int32_t PRE_FIGHT_TICS = 30;
  static constexpr int32_t EXPERIENCE_TICS = 5;
  static constexpr int32_t EVOLVING_TICS = 70;
  static constexpr int32_t EVOLVING_FLASH_TICS = 14;
  // A greeting of a return visit closes by itself at the latest after this many tics.
  static constexpr int32_t DEVOLVED_GREETING_TICS = 119;

  int32_t heroApproachOffsetX = -18;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  // His next form; one that does not load is logged and the run completes instead.
  std::string elementalistPrefab = "Enemies/Bosses/dysangelos_elementalist";
  std::string sunDogPrefab, summerParticlesPrefab;
  engine::Handle<Decoration> sunDogInstance, summerParticlesInstance;
  engine::Handle<AsciiAnimation> dysangelosEnterAnm, dysangelosIdleAnm, dysangelosRevealingAnm,
      dysangelosTossingStoneAnm, dysangelosHidingAnm, dysangelosStealingAnm, bearerClosingMouthAnm,
      defeatedTalkingAnm, defeatedEvolvingAnm, devolvedIdleAnm, devolvedStealingAnm;
  std::vector<AttackData> attacks;
  int32_t attackIndex = -1;
  int32_t basicLoopsBeforeSuper = 1;
  int32_t basicLoopCount = 0;
  DelayedSuperAttack superAttack;
  BearerState bearerState = BearerState::Waiting;
  int32_t elapsedBearerTics = 0;

  [[nodiscard]] static std::u16string_view StateName(BearerState s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  [[nodiscard]] bool Alive() const override;
  void Die(DeathReason reason, const Damage* damage) override;
  void SetState(State newState) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetBearerState(BearerState state);
  void HandleDialogButtonDone();
  void NextAttack();
  [[nodiscard]] bool HasMoondial() const;
  // The level that decides the talk and the defeat; below 3 it counts as 3 (logged once).
  [[nodiscard]] int32_t QuestLevel();
  [[nodiscard]] float whiteScreenPercent() const { return flash_._flashPercent; }
  [[nodiscard]] bool IsFlashing() const { return flash_.Registered(); }

 private:
  void UpdateFighting();
  void SetupDefeated();
  void Evolve();
  void StartFlash();
  void StopFlash();
  void Talk(std::u16string_view message, std::u16string_view sound, bool withName = false);
  void Show(AsciiAnimation* anm, bool play);
  [[nodiscard]] bool Playing(const AsciiAnimation* anm) const;
  [[nodiscard]] bool InTalkState() const;

  std::string animationPaths_[11];
  engine::ScopedSubscription doneSub_, damageSub_;
  ScreenFlash flash_;
  bool lowLevelLogged_ = false;
  bool handedOver_ = false;
};

}  // namespace glyphrun
