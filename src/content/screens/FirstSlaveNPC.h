// The first slave of the bronze mine: a man pushing a load who stops when the hero reaches
// him, takes the hero for a Controller, tells his name, warns of The Tongue and pushes on. He
// drifts towards his spot as the hero comes closer; the HUD and the pause stay as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actors/Decoration.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class NPCDialogBubble;
class Sfx;

class FirstSlaveNPC : public Decoration {
 public:
  enum class State : int32_t {
    Waiting = 0,
    AsFastAsICan = 1,
    StopsPushing = 2,
    WhoAreYou = 3,
    CallMePusher = 4,
    PreConfused = 5,
    AWayOut = 6,
    IWouldGoToAcropolis = 7,
    BewareTongue = 8,
    IShouldContinue = 9,
    ResumesPushing = 10,
    Done = 11,
  };

  // Long messages are raised by a row for each line past this, so their lower part stays put.
  static constexpr int32_t BUBBLE_RAISE_FROM_LINES = 7;

  int32_t heroApproachOffsetX = -5;
  int32_t bubbleOffsetX = -12;
  int32_t bubbleOffsetY = 3;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<AsciiAnimation> pushingAnm, stopsPushingAnm, confusedAnm, talkingAnm, preConfusedAnm,
      warningAnm, resumesPushingAnm;
  engine::Handle<AsciiAnimation> currentAnim;
  engine::Handle<Sfx> lastSfx;
  State currentState = State::Waiting;
  int32_t stateElapsedTics = 0;

  [[nodiscard]] static std::u16string_view StateName(State s);
  // Columns the figure is drawn right of its spot with the hero at heroX.
  [[nodiscard]] int32_t DriftOffset(int32_t heroX) const;
  // Rows a bubble of that many lines is raised by.
  [[nodiscard]] static int32_t BubbleRaise(int32_t lineCount);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  void PlayVoice();

 private:
  [[nodiscard]] std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 7> Animations();
  void HandleDialogDone();
  void SetupDialog(const std::u16string& message);
  void PlayAnimation(AsciiAnimation* anm);

  std::array<std::string, 7> animationPaths_;
  engine::ScopedSubscription doneSub_;
};

}  // namespace glyphrun
