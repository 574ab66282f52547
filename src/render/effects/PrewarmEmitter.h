// Runs an effect ahead for a number of tics the moment it is first shown, so
// that it is already under way: the periodic emitter and the sprite emitter
// fire and the emitted particles move as if that time had passed.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/effects/AsciiParticle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiParticleEmitter;
class PeriodicParticleEmitter;
class SpriteEmitter;

class PrewarmEmitter : public engine::Component {
 public:
  int prewarmTics = 30;
  float secondsPerTic = 0.033333f;
  // Found on the object when it is created.
  engine::Handle<AsciiParticleEmitter> myEmitter;
  engine::Handle<PeriodicParticleEmitter> periodicEmitter;
  engine::Handle<SpriteEmitter> spriteEmitter;
  engine::Handle<AsciiAnimation> asciiAnimation;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // The sprite emitter fires as if its sprite were drawn at (offsetX, offsetY).
  void DoPrewarm(int offsetX, int offsetY);

 private:
  std::vector<ParticleHandle> collected_;
};

}  // namespace glyphrun
