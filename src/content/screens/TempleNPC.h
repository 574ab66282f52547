// The temple's sweeper: stops the hero, talks, offers to chant the twelve verses of the Great
// Feast together and goes back to sweeping. A scene of the story pattern: a state machine
// ticked by the level, speaking through its own bubble.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actors/Decoration.h"
#include "content/screens/StoryScene.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class DialogButton;
class NPCDialogBubble;
class Sfx;

class TempleNPC : public Decoration {
 public:
  enum class State : int32_t {
    Waiting = 0,
    StopSweeping = 1,
    Hello = 2,
    HelloOut = 3,
    WorryNot = 4,
    VestMask = 5,
    YouShouldWear = 6,
    PreTravelPause = 7,
    ThoughtsOfTravel = 8,
    ChantYesNo = 9,
    MuchToClean = 10,
    ClearsThroat = 11,
    PoemLeadUsToNewWorld = 12,
    PoemRaudrWillReturn = 13,
    PoemRaudrWail = 14,
    PoemTremble = 15,
    PoemStreamOfSilent = 16,
    PoemBrightGreen = 17,
    PoemAcropolisFall = 18,
    PoemGreatBattle = 19,
    PoemSwallowBattle = 20,
    PoemSwallowMoons = 21,
    PoemANewWorld = 22,
    PoemOhGreatNagaraja = 23,
    PoemDone = 24,
    SeeTheSacrifice = 25,
    ResumesSweeping = 26,
    Done = 27,
  };

  static constexpr int32_t CHANT_AUTO_SKIP_DURATION = 154;
  static constexpr int32_t LAST_VERSE_MIN_TICS = 140;
  // The scene's music cap, of the music setting, while it talks and otherwise.
  static constexpr float MUSIC_CAP_TALKING = 0.2f;
  static constexpr float MUSIC_CAP = 0.8f;

  int32_t heroApproachOffsetX = -5;
  int32_t bubbleOffsetX = -12;
  int32_t bubbleOffsetY = 3;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<AsciiAnimation> sweepingAnm, sweepingWithMaskAnm, stopSweepingAnm, helloAnm, helloOutAnm,
      shhAnm, vestingMaskAnm, thoughtsAnm, clearThroatAnm, mopUpAnm, mopDownAnm, wailAnm, rotatingAnm, unionAnm,
      smashAnm, growAnm;
  engine::Handle<AsciiAnimation> currentAnim;
  engine::Handle<Sfx> chantingSfx;
  State currentState = State::Waiting;
  int32_t stateElapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  // The music cap, once a frame.
  void Update() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  // The choice's answers; public for the dialog's buttons.
  void HandleButton1(DialogButton* button);
  void HandleButton2(DialogButton* button);

 private:
  // Every animation field with its template key, for reading and resolving.
  [[nodiscard]] std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 16> Animations();
  void HandleDialogDone();
  void SetupDialog(const std::u16string& message);
  void PlayAnimation(AsciiAnimation* anm);
  void StopHeroAI();
  void RestoreHeroAI();
  void RegisterDialogCallbacks();
  void UnregisterDialogCallbacks();
  void StopChantLooping();
  [[nodiscard]] bool ChantPlaying() const;
  [[nodiscard]] bool Talking() const;
  [[nodiscard]] bool ExitTestPasses() const;

  std::array<std::string, 16> animationPaths_;
  engine::ScopedSubscription doneSub_;
  StoryScene::YesNo choice_;
};

}  // namespace glyphrun
