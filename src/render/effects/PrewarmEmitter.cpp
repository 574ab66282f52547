// The prewarm run.
#include "render/effects/PrewarmEmitter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/PeriodicParticleEmitter.h"
#include "render/effects/SpriteEmitter.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

// Simulates a stretch of time in one call, so that an effect looks as if it had been running.
// Awake finds the sibling components, any of which may be absent, and DoPrewarm then steps them
// with a fixed time per tic. Particles emitted during the run are gathered through the emitter's
// event and ticked here, since no frames pass meanwhile. The caller must have the emitter's layer
// looked up beforehand.
void PrewarmEmitter::ReadFields(const engine::TemplateFields& f) {
  prewarmTics = f.Int("prewarmTics", prewarmTics);
  secondsPerTic = f.Float("secondsPerTic", secondsPerTic);
}

void PrewarmEmitter::Awake() {
  myEmitter = engine::Handle<AsciiParticleEmitter>(GetComponent<AsciiParticleEmitter>());
  periodicEmitter = engine::Handle<PeriodicParticleEmitter>(GetComponent<PeriodicParticleEmitter>());
  spriteEmitter = engine::Handle<SpriteEmitter>(GetComponent<SpriteEmitter>());
  asciiAnimation = engine::Handle<AsciiAnimation>(GetComponent<AsciiAnimation>());
}

void PrewarmEmitter::DoPrewarm(int offsetX, int offsetY) {
  engine::Subscription subscription;
  AsciiParticleEmitter* emitter = myEmitter.get();
  if (emitter) {
    // Subscribed only for the length of the run; particles emitted later are not gathered. Handles
    // are kept rather than the raw pointers of the event.
    subscription =
        emitter->OnParticlesEmitted.Subscribe(this, [this](const std::vector<AsciiParticle*>& emitted) {
          for (AsciiParticle* p : emitted) {
            if (p) collected_.emplace_back(p);
          }
        });
  }
  // The default 30 tics of 0.033333 seconds cover about one second. A negative step counts as
  // zero.
  const float dt = engine::Mathf::Clamp(secondsPerTic, 0.0f, 1.0f);
  for (int i = 0; i < prewarmTics; ++i) {
    if (PeriodicParticleEmitter* periodic = periodicEmitter.get()) periodic->UpdateWithDeltaTime(dt);
    SpriteEmitter* sprite = spriteEmitter.get();
    AsciiAnimation* animation = asciiAnimation.get();
    if (sprite && animation) {
      // The animation moves first, so the sprite emitter sees the frame of this tic.
      animation->UpdateWithDeltaTime(dt);
      sprite->TryToEmit(offsetX, offsetY);
    }
    // Dead ones leave the collection; the layer recycles them at its next tic.
    for (const ParticleHandle& h : collected_) {
      // Particles emitted in this tic are moved in it too, so the earliest ones end up furthest
      // along.
      if (AsciiParticle* p = h.get()) p->UpdateTic();
    }
    std::erase_if(collected_, [](const ParticleHandle& h) { return !h || h->isDead(); });
  }
  collected_.clear();
  if (emitter) emitter->OnParticlesEmitted.Unsubscribe(subscription);
}

}  // namespace glyphrun
