// The bronze mine's closing scene, once the Guardian's prize is taken: the freed slaves cry
// out, walk in, take the hero for a Controller until the first slave explains, cheer "FOR THE
// TORCH!" and walk out; then the climb up the mountain is wiped in over the whole grid (a post
// effect of the renderer), its layers appear one by one, a one-button dialog ends the story
// part, the screen fades and the location completes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"
#include "ui/Separator.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;
class DialogButton;
class MultilayerSprite;
class NPCDialogBubble;

class SlaveOutroSequence : public Decoration, public IPostAsciiRendererEffect {
 public:
  enum class State : int32_t {
    Waiting = 0,
    InitialDelay = 1,
    GuardianIsUnmade1 = 2,
    GuardianIsUnmade2 = 3,
    PanCamera = 4,
    SlavesEnter = 5,
    ByTheTorch = 6,
    ProtectionFromTongueIn = 7,
    ProtectionFromTongueLoop = 8,
    ProtectionFromTongueOut = 9,
    BowerAdvances = 10,
    BowerBows = 11,
    FirstSlaveAdvances = 12,
    NotAController = 13,
    BowerSitsUp = 14,
    GoToAcropolis = 15,
    LowersArm = 16,
    UpUpUp = 17,
    ShowUsTheWayOut = 18,
    ForTheTorch1 = 19,
    ForTheTorch2 = 20,
    ForTheTorch3 = 21,
    HeroExits = 22,
    SlavesExit = 23,
    TransitionToMountainClimb = 24,
    MountainClimb = 25,
    Outro = 26,
    FadeToBlack = 27,
    Done = 28,
  };

  struct DialogPos {
    int32_t x = 0, y = 0, mouthX = 0, mouthY = 0;
    void ReadFields(const engine::TemplateFields& fields);
  };

  class CrowdMember {
   public:
    enum class State : int32_t { Sleeping = 0, In = 1, Idle = 2, Out = 3, Done = 4 };
    int32_t posX = 0, posY = 0;
    engine::Handle<AsciiAnimation> walkRight, idle, walkLeft;
    State crowdMemberState = State::Sleeping;
    engine::Handle<AsciiAnimation> currentAnm;

    void SetState(State state);
    void SetCustomAnimation(AsciiAnimation* animation);
    void UpdateTic();
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const;
    void Cleanup();
  };

  static constexpr int32_t EXPLAINER_INDEX = 0;
  static constexpr int32_t SCARED_INDEX = 3;
  static constexpr int32_t BOWER_INDEX = 9;
  static constexpr int32_t CROWD_SIZE = 10;
  static constexpr int32_t WIPE_TICS = 30;
  static constexpr int32_t CLIMB_TICS = 560;
  static constexpr int32_t FADE_FRAMES = 6;
  // The outro dialog's width, by which it is centred.
  static constexpr int32_t OUTRO_DIALOG_WIDTH = 46;

  std::string slaveWalkRightRef, slaveWalkLeftRef, slaveIdleRef;
  engine::Handle<AsciiAnimation> scaredIn, scaredLoop, scaredOut, bowerAdvance, bowerBows, bowerSitsUp,
      explainerAdvance, explainerRaiseArm, explainerLowerArm, explainerUpUp, forTheTorchCheer;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  std::string mountainClimbPrefab;
  engine::Handle<MultilayerSprite> mountainClimb;
  Separator dialogExtraMouth;
  engine::Handle<AsciiSprite> forTheTorchMultiTail;
  DialogPos guardianDialogPos, byTheTorchDialogPos, ohNoTongueDialogPos, bowerDialogPos,
      notControllerDialogPos, allTogetherDialogPos;
  DialogPos currentDialogPos;
  State currentState = State::Waiting;
  int32_t stateElapsedTics = 0;
  engine::Handle<AsciiRenderProcedural> lastRenderer;
  std::array<std::unique_ptr<CrowdMember>, CROWD_SIZE> crowd;

  [[nodiscard]] static std::u16string_view StateName(State s);
  // The climb's left margin on tic t of the wipe: the full width down to 0 within 30 tics.
  [[nodiscard]] static int WipeLeftMargin(int32_t t, int gridWidth);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

  void SetState(State newState);
  void HandleDialogDone();
  void HandleCharacterDied(Character* character);
  void OnOutroDialogPressed(DialogButton* button);
  void AddCrowdMember(int index, int x, int y);
  void UpdateCrowd();
  void CleanupCrowd();

 private:
  [[nodiscard]] std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 11> Animations();
  void Line(const std::u16string& text, const DialogPos* placement);
  void ShowCustom(int index, AsciiAnimation* animation);
  void MoveMember(int index, int dx, int dy);
  void DrawClimb(AsciiRenderProcedural& r);
  void RemovePostEffect();
  [[nodiscard]] bool Talking() const;

  std::array<std::string, 11> animationPaths_;
  std::string multiTailPath_;
  engine::ScopedSubscription doneSub_, diedSub_, outroPressedSub_;
  bool postEffectAdded_ = false;
};

}  // namespace glyphrun
