// One passer-by of the fair's plaza: walks in from one edge, past the middle and out at the
// other, with a name plate over its head and now and then one short line in its own bubble,
// timed so that the line is read and gone before the walker leaves the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Neutral.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"

namespace engine {
class IRandom;
}

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class NPCDialogBubble;

class FairePlazaPedestrian : public Neutral {
 public:
  static constexpr const char* DialogBubblePath = "Misc/npc_dialog_bubble";
  static constexpr int32_t DefaultTicsPerMove = 4;
  static constexpr int32_t MinDialogTriggerDistanceFromSpawn = 14;
  static constexpr int32_t DialogExitSlackTics = 55;
  static constexpr int32_t MinAutoHideTime = 70;
  static constexpr int32_t MaxAutoHideTime = 130;

  struct DialogTiming {
    int32_t triggerDistance = 0;
    int32_t latestSafeDistance = 0;
  };

  // ---- Set on the template.
  std::vector<std::u16string> dialogLines;
  int32_t incidence = 1;
  bool isUnique = false;
  float chanceOfDialog = 0.05f;

  // ---- Live.
  AsciiString nameLabel;
  engine::Handle<NPCDialogBubble> dialogBubble;
  std::optional<std::u16string> activeDialogLine;
  int32_t spawnX = 0;
  int32_t dialogTriggerDistance = 0;
  int32_t latestSafeDialogDistance = 0;
  LookDirection travelDirection = LookDirection::None;
  std::function<void(FairePlazaPedestrian*)> plazaWalkFinished;
  bool dialogShown = false;
  bool dialogSkipped = false;
  bool cleanedUp = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;

  // Always true: a walker that cannot speak still walks.
  bool InitializePlazaWalk(int32_t spawnX, int32_t exitX, int32_t spawnZ, int32_t midpointX,
                           int32_t midpointZ, int32_t exitZ, LookDirection direction, engine::IRandom* rng,
                           int32_t initialTravelDistance, int32_t dialogTriggerDistanceOverride,
                           std::function<void(FairePlazaPedestrian*)> onPlazaWalkFinished);
  // Each tic, from the fair: false while another walker speaks.
  void TryShowDialog(bool canShowDialog);
  void ShowDialog();
  // Once: off the screen and dead, its bubble gone.
  void Despawn();
  // After the level has drawn: the bubble, then the name plate.
  void DrawOverlay(AsciiRenderProcedural& r);

  [[nodiscard]] bool HasActiveDialog() const;
  [[nodiscard]] bool CanStillSafelyShowDialog() const;
  [[nodiscard]] bool IsAlive() const { return Alive(); }
  [[nodiscard]] LookDirection TravelDirection() const { return travelDirection; }
  [[nodiscard]] AsciiAnimation* WalkAnimation() const;
  [[nodiscard]] std::u16string GetPrefabName() const;

  [[nodiscard]] static int32_t ComputeAutoHideTime(std::u16string_view line);
  [[nodiscard]] static DialogTiming ComputeDialogTiming(int32_t spawnX, int32_t exitX,
                                                        std::u16string_view line, engine::IRandom* rng);
  [[nodiscard]] static int32_t GetPathZAtDistance(int32_t d, int32_t total, int32_t mid, int32_t spawnZ,
                                                  int32_t midZ, int32_t exitZ);
  [[nodiscard]] std::optional<std::u16string> SelectDialogLine() const;
  [[nodiscard]] bool CanUseDialogThisSpawn(engine::IRandom* rng) const;

 private:
  void SetupWalkSprite();
  void LoadDialogBubble(engine::GameObject* parent);
  void FinishPlazaWalk();
  void UpdateDialogBubblePosition();
  [[nodiscard]] int GetSpriteCenterX() const;
  [[nodiscard]] int GetNameplateY() const;
  [[nodiscard]] int32_t GetTravelDistance() const;
};

}  // namespace glyphrun
