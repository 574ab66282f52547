// The sanctum's guardian talks as it wakes and, once beaten, either hints that the hero is not
// ready yet or, after the courtyard reunion, hands over to Haevora's scene. It sits on the
// guardian's own object and follows the guardian's events; its lines show in a bubble of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class LunaGuardian;
class NPCDialogBubble;

// What the guardian's object gives Haevora's scene: where she, the hero and the seal stand.
struct HaevoraSanctumSettings {
  int32_t haevoraMouthOffsetX = 0, haevoraMouthOffsetY = 1;
  int32_t haevoraDialogOffsetX = -29, haevoraDialogOffsetXalt = 2, haevoraDialogOffsetY = -6;
  int32_t cinematicHeroX = 0, cinematicHeroZ = 20;
  int32_t sealForwardOffsetX = 4, sealOffsetZ = 0;
  int32_t haevoraExitX = 50, haevoraExitZ = 20;
  int32_t heroFollowX = 50, heroFollowZ = 20;
  int32_t heroFollowDelayTics = 30;
  int32_t haevoraPassHeroMarginX = 10;
};

class HaevoraSanctumGuardianSequence : public engine::Component {
 public:
  static constexpr std::u16string_view CourtyardReunionDoneFlag = u"courtyard_reunion_done";

  // ---- Set on the template.
  // The story bubble every scene speaks through.
  std::string bubbleTemplate = NPCDialogBubble::TEMPLATE_PATH;
  std::string haevoraTemplate = "Quests/_Act2/MoonblossomLibrary/Haevora";
  std::string guardianDeathDecoTemplate = "Quests/_Act2/University/Boss/LunaGuardianDeathDeco";
  std::string sealDecoTemplate = "Relics/Misc/arcmaester_seal_deco";
  int32_t awakeLine1DurationTics = 90;
  int32_t awakeLine2DurationTics = 90;
  int32_t blockedHintAutoHideTics = 120;
  int32_t guardianDialogOffsetX = -32, guardianDialogOffsetY = -10;
  int32_t haevoraSpawnOffsetX = 7, haevoraSpawnOffsetXalt = -7;
  int32_t haevoraSpawnOffsetZ = 0;
  HaevoraSanctumSettings scene;

  // ---- Live.
  engine::Handle<LunaGuardian> guardian;
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<Character> bubbleSpeaker;
  bool hasShownAwakeLine1 = false;
  bool hasShownAwakeLine2 = false;
  int32_t line2TicsRemaining = 0;
  bool hasHandledDeath = false;
  bool isShowingBlockedHint = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void ShowGuardianDialog(std::u16string_view tid, bool playerCanClose, int32_t autoHideTime);
  void HideDialog();
  void ShowAwakeLine2();
  void SkipGuardianAwake();
  void KillBlockingWaypoints();
  void ShowBlockedHint();
  void StartHaevoraScene();
  [[nodiscard]] static bool NPCDialogDisabled();

  void HandleGuardianStateChange(Enemy::State newState, Enemy::State previousState);
  void HandleGuardianPostUpdateTic();
  void HandleSpeakerPostDraw(Character* character);
  void HandleCharacterDied(Character* character, Character::DeathReason reason);

 private:
  engine::Subscription stateSub_, ticSub_, drawSub_, diedSub_;
};

}  // namespace glyphrun
