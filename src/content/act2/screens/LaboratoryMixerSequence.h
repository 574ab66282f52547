// The laboratory's mixer: a component on the mixer's own object. Once the mixer is in the level
// it waits a few tics, walks the hero up, speaks six lines with its own animations and then
// finishes the laboratory: the quest completed, the cauldron upgraded for the second edition,
// tar, wood and stone shown, and the workstation screen opened on the cauldron.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/act2/screens/StorySceneFrame.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class Character;
class Hero;
class Neutral;
class NPCDialogBubble;

class LaboratoryMixerSequence : public engine::Component {
 public:
  static constexpr size_t MixerLayerIndex = 0;
  static constexpr int32_t MixingDelayTics = 45;

  // ---- Set on the template.
  std::string bubbleTemplate;
  int32_t startDelayTics = 12;
  int32_t heroApproachOffsetX = -12;
  int32_t heroApproachOffsetZ = 0;

  // ---- Run time.
  StorySceneFrame frame{"LaboratoryMixerSequence"};
  engine::Handle<Neutral> mixer;
  engine::Handle<Hero> hero;
  engine::Handle<NPCDialogBubble> dialogBubble;
  bool isStarted = false;
  bool isMovingHero = false;
  bool isWaitingForDialog = false;
  bool isCompleting = false;
  int32_t startDelayRemaining = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void HandleAddedToLevel(Character* character);
  void HandleMixerPostUpdateTic(Character* character);
  void HandleMixerPostDraw(Character* character, AsciiRenderProcedural& r, int x, int y);
  void StartScene();
  void StartDialog();
  void AdvanceDialogSequence();
  void ShowDialog(const std::u16string& message);
  void CompleteScene() { isCompleting = true; }
  void FinishQuest();
  [[nodiscard]] AsciiAnimation* GetMixerAnimation(std::string_view name) const;
  void PlayMixerAnimation(AsciiAnimation* animation);
  void PlayMixerAnimation(std::string_view name) { PlayMixerAnimation(GetMixerAnimation(name)); }
  static void UnlockAndUpgradeCauldronForTidemark();
  static void UnlockAdditionalResources();

 private:
  void Unsubscribe();

  engine::ScopedSubscription addedSub_, postTicSub_, postDrawSub_;
};

}  // namespace glyphrun
