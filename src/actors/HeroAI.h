// The hero's automatic play: every tic it picks one target among the foes, harvestable
// resources, pickups and way points ahead, walks the hero along the location and across its
// rows toward it, makes the hero attack it and picks pickups up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/HeroController.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Enemy;
class HarvestTool;
class HarvestableResource;
class Pickup;
class WayPoint;

class HeroAI : public HeroController {
 public:
  static constexpr int32_t MOVEMENT_FPS = 30;
  // While false, stat modifiers leave the hero's speed alone.
  static inline bool moveSpeedBuffsEnabled = true;

  int32_t baseMovesPerSecondX = 10;
  int32_t baseMovesPerSecondZ = 15;
  // Thirtieths of a step.
  int32_t moveStepAccumulatorX = 0;
  int32_t moveStepAccumulatorZ = 0;
  // Seconds the automatic play stays suspended.
  float remainingPause = 0;

  // ---- The outcome of the last tic.
  engine::Handle<Enemy> targetEnemy;
  engine::Handle<HarvestableResource> targetHarvest;
  engine::Handle<HarvestableResource> nearestHarvest;
  engine::Handle<HarvestTool> harvestTool;
  engine::Handle<Pickup> targetPickup;
  engine::Handle<WayPoint> targetWaypoint;
  int32_t nearestDistance = 99999;
  // The second-nearest foe ahead is within the hero's reach too.
  bool nextEnemyWithinRange = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;

  [[nodiscard]] int32_t movesPerSecondX() const;
  [[nodiscard]] int32_t movesPerSecondZ() const;
  void PauseForSeconds(float seconds) { remainingPause = std::max(remainingPause, seconds); }
  void ResetMovementValues() {
    moveStepAccumulatorX = MOVEMENT_FPS;
    moveStepAccumulatorZ = MOVEMENT_FPS;
  }
  [[nodiscard]] std::u16string DiagnosticString() const;

 private:
  struct Scan;

  [[nodiscard]] bool ComputeClearFlag() const;
  void ScanEnemies(Scan& scan);
  void ScanHarvestables(const Scan& scan);
  void ScanPickups(const Scan& scan);
  void ScanWayPoints(const Scan& scan);
  // Column steps tried this tic (each spent, moved or not).
  [[nodiscard]] int32_t WalkColumns(const Scan& scan, int32_t steps);
  [[nodiscard]] int32_t WalkRows(int32_t steps);
  void FaceForeTarget();
  [[nodiscard]] Hero* TheHero();
};

}  // namespace glyphrun
