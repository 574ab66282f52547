// The gate shop's keeper, a hollow figure of old cloth: the short scenes in which it slides in,
// talks through its speech bubble (lines typed, or a queue of steps with a one-button choice),
// hands over a gift and slides away. The shop screen starts a scene and waits for DoneIntro;
// the state machine leaves the reward scene at DoneReward.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/story/dialogue/NPCDialogSequence.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class CreditsTextSlide;
class DialogButton;
class ItemFoundDialog;
class ModalFade;
class NPCDialogBubble;
class PlayChoiceDialog;
class Sfx;

class ShopKeeper : public AsciiObject, public engine::Singleton<ShopKeeper> {
 public:
  enum class State : int32_t {
    Waiting = 0,
    IntroShopInterior = 1,
    IntroPileOfCloth = 2,
    SlideIn = 3,
    Greetings = 4,
    FingerUp = 5,
    SleeveSlide = 6,
    SpecialOfferBook = 7,
    SlideOut = 8,
    RewardSlideInWait = 9,
    RewardSlideIn = 10,
    RewardGrant = 11,
    RewardItemFound = 12,
    ExitRestock = 13,
    BigHeadSlideIn = 14,
    BigHead1 = 15,
    BigHead2 = 16,
    BigHead3 = 17,
    BigHead4 = 18,
    BigHead5 = 19,
    NoArmSlideOut = 20,
    StaffSlideOut = 21,
    GenericQueuedDialog = 22,
    PlayerChoiceButtons = 23,
    DoneIntro = 24,
    DoneReward = 25,
  };
  static constexpr const char16_t* TALK_INTRO = u"hans_talk_intro";
  static constexpr const char16_t* TALK_REWARD = u"hans_talk_reward";

  engine::Handle<AsciiAnimation> slideInAnm, greetingsAnm, fingerUpAnm, sleeveSlideAnm, showBookAnm, slideOutAnm,
      giveBookAnm, bookGivenAnm, hideSleeveAnm, hideArmUpAnm, noArmSlideOutAnm, showStaffAnm, staffSlideOutAnm,
      slideOutLeftAnm, blank1SecAnm, bfgShowAnm, bfgIdleAnm, bfgSleeveDropAnm, showLollipopAnm, slideOutLollipopAnm;
  engine::Handle<CreditsTextSlide> introSlide;
  engine::Handle<NPCDialogBubble> dialogBubble;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  // All relative to the bottom centre of the grid.
  int figureOffsetX = 0, figureOffsetY = 0;
  int dialogPosX = 0, dialogPosY = 0, dialogMouthPosX = 0, dialogMouthPosY = 0;

  State currentState = State::DoneIntro;
  int32_t stateElapsedTics = 0;
  engine::Handle<AsciiAnimation> currentAnimation;
  bool isDialogActive = false;
  NPCDialogSequence dialogSequence;
  bool isPlayerChoiceScheduled = false;
  engine::Handle<Sfx> currentSfx;
  // The one-button choice dialog; the state machine's shared one unless set (tests set their own).
  engine::Handle<PlayChoiceDialog> choiceDialog;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void ActivateIntro();
  void ActivateReward();
  void ActivateBigHead();
  void ActivateLoyalCustomer();
  void ActivateGhostSlayer_Case1_Intro(int32_t defeatedAntCount);
  void ActivateGhostSlayer_Case2_Reminder();
  void ActivateGhostSlayer_Case3_SkippedCases1n2();
  void ActivateTitanicBundle_Intro();
  void ActivateLollipop_Intro();
  void ActivateLollipop_Reward();

  void SetState(State s);
  void PlayDialogSequence();
  void SchedulePlayerChoice(std::u16string_view dialogText, std::u16string_view buttonLabel, engine::KeyCode key);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] ModalFade* Fade() const;

 private:
  struct Choice {
    std::u16string text, label;
    engine::KeyCode key = engine::KeyCode::Return;
  };

  void ShowModalFade(bool jumpToTargetOpacity);
  void HideModalFade();
  void Animate(const engine::Handle<AsciiAnimation>& anm);
  void Speak(std::u16string_view text, std::u16string_view sfxId);
  void HandleBubbleDone();
  void HandleItemFoundDone();
  void HandlePlayerChoice();
  void NextStepGenericQueue();
  void StartQueuedScene();
  // The ghost-slayer scenes' shared end: the staff shown and offered, with the choice.
  void OfferTheStaff();
  // Steps of the queued scenes: a line with or without the talking sound, the hero's name or a
  // number filled in.
  void Line(const engine::Handle<AsciiAnimation>& anm, const char16_t* sfx, const std::u16string& message,
            NPCDialogSequence::Callback callback = {});
  [[nodiscard]] static std::u16string WithName(const char16_t* tid);
  [[nodiscard]] PlayChoiceDialog* ChoiceDialog() const;

  std::optional<Choice> choice_;
  engine::Handle<AsciiAnimation> lastQueuedAnimation_;
  engine::Handle<DialogButton> choiceButton_;
  engine::Subscription choiceSub_;
  engine::Handle<ItemFoundDialog> itemFoundDialog_;
  engine::Subscription itemFoundSub_;
  std::string introSlidePath_;
  std::string animationPaths_[20];
};

}  // namespace glyphrun
