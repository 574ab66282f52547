// The dash: when its cooldown clock is ready and the hero's target stands at dash distance
// with no foe between, the hero jumps to just short of it, leaves an after-image, stuns the
// foes round the landing point and gains armour for each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/StatModifier.h"

namespace glyphrun {

class AbilityClock;

class DashStatMod : public StatModifier {
 public:
  // The after-image's decoration template.
  std::string dashVfxPrefab;
  // The stun's template; empty: no stun and no armour.
  std::string applyToEnemies;
  int32_t aoeX = 5;
  int32_t aoeZ = 3;
  float shakeCameraAmount = 0;
  float camShakeDuration = 0;
  float slowMotionDuration = 0;
  int32_t keepRange = 3;
  // The target's distance ahead of the hero, both inclusive.
  int32_t minDashDistance = 11;
  int32_t maxDashDistance = 16;
  int32_t dashCooldown = 30;
  // Shared with every user of the modifier's id.
  std::shared_ptr<AbilityClock> clock;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  [[nodiscard]] int32_t ComputeDashCooldown() const;
  void DashTo(int32_t x, int32_t z, bool flipX);
};

}  // namespace glyphrun
