// Emission on a period.
#include "render/effects/PeriodicParticleEmitter.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/PrewarmEmitter.h"

namespace glyphrun {

namespace {

// A longer stall is caught up over later frames.
constexpr int MAX_ROUNDS_PER_CALL = 10;

}  // namespace

void PeriodicParticleEmitter::ReadFields(const engine::TemplateFields& f) {
  period = f.Float("period", period);
}

void PeriodicParticleEmitter::Awake() {
  myEmitters.clear();
  for (AsciiParticleEmitter* e : gameObject().GetComponents<AsciiParticleEmitter>())
    myEmitters.emplace_back(e);
  myPrewarm = engine::Handle<PrewarmEmitter>(GetComponent<PrewarmEmitter>());
}

void PeriodicParticleEmitter::Update() {
  // The handle is dropped before the run, so the prewarm happens only on the first update. The
  // emitters look up their layer first because DoPrewarm emits at once, calling back into
  // UpdateWithDeltaTime on this component.
  if (PrewarmEmitter* prewarm = myPrewarm.get()) {
    myPrewarm.reset();
    for (const auto& h : myEmitters) {
      if (AsciiParticleEmitter* e = h.get()) e->LookUpLayer();
    }
    prewarm->DoPrewarm(0, 0);
  }
  UpdateWithDeltaTime(Utils::deltaTime());
}

// Carries the remainder over: with period 1, elapsedTime 0.4 and a step of 2.7, three rounds run
// and about 0.1 stays for the next call. The round limit also ends the loop when the period is
// zero.
void PeriodicParticleEmitter::UpdateWithDeltaTime(float seconds) {
  elapsedTime += seconds;
  for (int rounds = 0; elapsedTime >= period && rounds < MAX_ROUNDS_PER_CALL; ++rounds) {
    elapsedTime -= period;
    for (size_t i = 0; i < myEmitters.size(); ++i) {
      // An emitter may have been destroyed since Awake, or be disabled; its turn passes without
      // being made up later.
      AsciiParticleEmitter* e = myEmitters[i].get();
      if (e && e->enabled()) e->Emit();
    }
  }
}

}  // namespace glyphrun
