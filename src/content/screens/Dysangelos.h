// Dysangelos, the messenger at the rocky plateau's end. The first time he appears, asks the
// hero's name, tells what the hero is and why the nine Soulstones matter, and ends the run;
// later he offers guidance: a Yes / No question, then one tip by the player's progress. A
// scene of the story pattern, and a post effect of the grid, through which the name dialog is
// drawn above everything else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/screens/StoryScene.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class DialogButton;
class NPCDialogBubble;
class NameInputDialog;

class Dysangelos : public Decoration, public IPostAsciiRendererEffect {
 public:
  enum class State : int32_t {
    Waiting = 0,
    Approach = 1,
    PreEnterSmallPause = 2,
    DysangelosEnter = 3,
    PostEnterSmallPause = 4,
    Sightstone = 5,
    TalkIntro1 = 6,
    TalkIntroName = 7,
    NameInput = 8,
    TalkIntro2 = 9,
    TalkIntro3 = 10,
    TalkIntro4 = 11,
    TalkIntro5a = 12,
    TalkIntro5b = 13,
    TalkIntro5c = 14,
    TalkIntro5d = 15,
    TalkIntro6 = 16,
    TalkIntro7 = 17,
    TalkIntro8 = 18,
    TalkIntro9 = 19,
    TalkIntro10 = 20,
    Tip1 = 21,
    TipYesNo = 22,
    Tip2 = 23,
    Done = 24,
  };

  static constexpr std::u16string_view INTRO_COMPLETE_FLAG = u"dysangelos_intro_complete";
  static constexpr int32_t PRE_ENTER_TICS = 20;
  static constexpr int32_t POST_ENTER_TICS = 30;
  static constexpr int32_t SIGHTSTONE_TICS = 30;
  // From this star difficulty on his visit ends the run without completing it.
  static constexpr int32_t LAST_COMPLETING_STARS = 2;

  // The tip walk-through's counter (D and Y held while answering Yes); never reset while the
  // game runs.
  static inline int32_t debugTipIndex = 0;

  int32_t heroApproachOffsetX = -15;
  int32_t heroApproachOffsetZ = 6;
  engine::Handle<AsciiAnimation> dysangelosEnterAnm, dysangelosIdleAnm;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  std::string nameInputDialogPrefab = "UI/NameInputDialog";
  engine::Handle<NameInputDialog> nameInputDialog;
  State previousState = State::Waiting;
  State currentState = State::Waiting;
  int32_t stateElapsedTics = 0;

  [[nodiscard]] static std::u16string_view StateName(State s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

  void SetState(State newState);
  // The choice's answers; public for the dialog's buttons.
  void HandleButton1(DialogButton* button);
  void HandleButton2(DialogButton* button);
  void HandleDialogButtonDone();
  void HandleNameInputComplete(const std::u16string& value);
  // The tip for the player's progress; its sound plays.
  [[nodiscard]] std::u16string GetTip();
  // Whether the scene stands among the grid's post effects.
  [[nodiscard]] bool IsPostEffect() const { return postEffectGrid_.get() != nullptr; }

 private:
  void SetupDialog(std::u16string_view message);
  void SetupDialog(std::u16string_view message, std::u16string_view param);
  void ShowLine(const std::u16string& text);
  void Talk(std::u16string_view message);
  void Talk(std::u16string_view message, std::u16string_view param);
  void RegisterDialogCallbacks();
  void UnregisterDialogCallbacks();
  void RemovePostEffect();
  [[nodiscard]] bool AnimationPlaying(const AsciiAnimation* anm) const;

  std::string enterAnmPath_, idleAnmPath_;
  engine::ScopedSubscription doneSub_, nameSub_;
  StoryScene::YesNo choice_;
  engine::Handle<AsciiRenderProcedural> postEffectGrid_;
  bool missingEnterLogged_ = false;
};

}  // namespace glyphrun
