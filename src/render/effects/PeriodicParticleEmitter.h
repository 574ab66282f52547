// Makes every emitter on its object emit once per period of real frame time,
// catching up at most ten periods per frame; runs the object's prewarm on its
// first frame.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiParticleEmitter;
class PrewarmEmitter;

class PeriodicParticleEmitter : public engine::Component {
 public:
  // Seconds.
  float period = 1;
  float elapsedTime = 0;
  // Found on the object when it is created.
  std::vector<engine::Handle<AsciiParticleEmitter>> myEmitters;
  // Dropped once it has run.
  engine::Handle<PrewarmEmitter> myPrewarm;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  void UpdateWithDeltaTime(float seconds);
};

}  // namespace glyphrun
