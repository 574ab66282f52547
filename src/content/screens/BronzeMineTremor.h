// A tremor of the bronze mine: once the hero comes near its decoration it shakes the camera
// one column sideways, quickening to the middle of the shaking and slowing again, and drops a
// falling stone on each shift out. The slaves read the tremor that is shaking now.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Decoration;

class BronzeMineTremor : public engine::Component {
 public:
  static inline engine::Handle<BronzeMineTremor> activeInstance;

  float chanceOfTremor = 1;
  float chanceOfTongue = 0;
  int32_t distanceToHeroEnabled = 20;
  float initialDelay = 0;
  float duration = 3;
  float minPeriod = 0.5f;
  float peakPeriod = 0.15f;
  std::string fallingParticlePrefab;
  float elapsedTime = 0;
  float periodRemainingTime = 0;
  bool isOffset = true;
  engine::Handle<Decoration> myDecoration;
  bool hasTremor = true;

  [[nodiscard]] bool isActive() const { return active_; }
  [[nodiscard]] bool hasTongue() const { return hasTongue_; }
  // The active one, or none.
  [[nodiscard]] static BronzeMineTremor* Active();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Frame time in seconds; Update passes the engine's.
  void Step(float frameTime);
  // Time between sideways shifts now: minPeriod at the start and end, peakPeriod in the middle.
  [[nodiscard]] float EvalPeriod() const;

 private:
  void Cleanup();
  void SpawnParticle();

  bool active_ = false;
  bool hasTongue_ = false;
  bool over_ = false;
  bool particleBroken_ = false;
};

}  // namespace glyphrun
