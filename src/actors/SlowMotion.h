// The weight of hard hits: a dip of the engine's time scale that eases back each frame. Tics
// are counted from the scaled frame time, so a dip slows or stops the whole simulation.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class SlowMotion : public engine::Component, public engine::Singleton<SlowMotion> {
 public:
  float recoveryVelocity = 0.5f;
  // Where a deep dip settles between frames; below 0 the game stands still.
  float minimumScale = -5;
  float timeScale = 0;

  [[nodiscard]] static SlowMotion* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override { Recover(); }

  void Add(float amount);
  // One frame of recovery.
  void Recover();
};

}  // namespace glyphrun
