// Haevora's scene over the beaten guardian: once the hero has gathered the loot it walks to its
// mark, the seal is laid before it, the guardian's shell opens, Haevora jumps out, speaks and
// walks off with the hero behind her; the run then completes (or waits for the experience
// dialog). It holds the level back for as long as it runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/act2/screens/HaevoraSanctumGuardianSequence.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class Hero;
class Neutral;
class NPCDialogBubble;

class HaevoraSanctumDeathScene : public Decoration {
 public:
  // A guardian that drops nothing would hold the scene forever: the wait ends this long after
  // the death when no pickup has appeared.
  static constexpr int32_t NO_PICKUP_WAIT_TICS = 90;

  std::array<std::u16string, 5> postRevealDialogTids;
  std::string bubbleTemplate, haevoraTemplate, guardianDeathDecoTemplate, sealDecoTemplate;
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<Neutral> haevora;
  engine::Handle<Decoration> guardianDeathDeco, arcmaesterSealDeco;
  engine::Handle<AsciiAnimation> haevoraJumpAnimation, guardianOpenAnimation;
  engine::Handle<Hero> hero;
  std::u16string currentDialogTid;
  int32_t nextPostRevealDialogIndex = 0;
  bool isCompleting = false;
  int32_t guardianX = 0, guardianZ = 0, haevoraX = 0, haevoraZ = 0;
  HaevoraSanctumSettings settings;
  bool isWaitingForPickupClear = false;
  bool isMovingHeroToCinematicPosition = false;
  bool isWaitingToStartHeroFollow = false;
  bool faceRevealRight = false;
  bool haevoraStartedLeftOfHero = false;
  bool hasSeenPickup = false;
  int32_t heroFollowDelayRemaining = 0;
  // Tics the loot has been waited for.
  int32_t pickupWaitTics = 0;

  HaevoraSanctumDeathScene();

  void Setup(std::string bubble, std::string haevoraPath, std::string deathDeco, std::string sealDeco,
             int32_t guardianPosX, int32_t guardianPosZ, int32_t haevoraPosX, int32_t haevoraPosZ,
             const HaevoraSanctumSettings& sceneSettings);
  void Init() override;
  void UpdateTic() override;
  void OnDestroy() override;
  void FinishScene();

  void SpawnGuardianDeathDeco();
  void SpawnHaevora();
  void CreateDialogBubble();
  void FaceCurrentPickup();
  void WaitForPickupClear();
  void MoveHeroToCinematicPosition();
  void ContinueAfterCinematicPosition();
  void ShowDialog(std::u16string_view tid, bool useTalkAnimation);
  void HandleDialogDone();
  void PlayRevealAnimations();
  void ShowNextPostRevealDialog();
  void StartHaevoraExit();
  [[nodiscard]] bool ShouldStartHeroFollow();
  void StartHeroFollow();

 private:
  [[nodiscard]] AsciiAnimation* GetHaevoraAnimation(std::string_view name) const;
  void SetHaevoraAnimation(std::string_view name, bool play);
  [[nodiscard]] bool WaitIsOver() const;
  void HandleJumpEnded();

  engine::Subscription haevoraDrawSub_, jumpEndSub_;
  engine::ScopedSubscription doneSub_;
  // A scene without its speaker or bubble finishes on its first tic.
  bool finishAtOnce_ = false;
  int32_t linesShown_ = 0;
  int32_t ticsSinceLine_ = 0;
};

}  // namespace glyphrun
