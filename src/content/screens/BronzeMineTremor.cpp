// The tremor's draw, its start by the hero, the shaking's rhythm and its falling stones.
#include "content/screens/BronzeMineTremor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ActorRun.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"

namespace glyphrun {

// Rolls once in Awake whether a tremor will come, then waits for the hero and shakes the camera by
// one column for a set time. Step runs each frame: it starts the tremor, sits out the delay, flips
// the offset at a changing period and drops a stone on each shift to 1. The running tremor is
// shared through activeInstance, which the mine slaves read by way of Active. Cleanup releases it
// and straightens the camera, both at the end and on destruction.
BronzeMineTremor* BronzeMineTremor::Active() {
  BronzeMineTremor* tremor = activeInstance.get();
  return tremor && tremor->isActive() ? tremor : nullptr;
}

void BronzeMineTremor::ReadFields(const engine::TemplateFields& f) {
  chanceOfTremor = f.Float("chanceOfTremor", chanceOfTremor);
  chanceOfTongue = f.Float("chanceOfTongue", chanceOfTongue);
  distanceToHeroEnabled = f.Int("distanceToHeroEnabled", distanceToHeroEnabled);
  initialDelay = f.Float("initialDelay", initialDelay);
  duration = f.Float("duration", duration);
  minPeriod = f.Float("minPeriod", minPeriod);
  peakPeriod = f.Float("peakPeriod", peakPeriod);
  fallingParticlePrefab = engine::Utf16ToUtf8(f.String("fallingParticlePrefab", u""));
}

void BronzeMineTremor::Awake() {
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  hasTremor = rng.NextDouble() < chanceOfTremor;
  if (!hasTremor) return;
  // The tongue is rolled only once a tremor is certain, so its chance is a share of the tremors.
  hasTongue_ = rng.NextDouble() < chanceOfTongue;
  myDecoration = engine::Handle<Decoration>(gameObject().GetComponent<Decoration>());
}

void BronzeMineTremor::Update() {
  Step(engine::Time::deltaTime());
}

float BronzeMineTremor::EvalPeriod() const {
  // A duration of zero or less gives phase 0 and avoids the division.
  const double phase = duration > 0 ? (elapsedTime - initialDelay) / duration : 0;
  // A raised cosine: phase 0 gives 0, 0.25 gives 0.5, 0.5 gives 1, and phase 1 is back at 0. The
  // period thus runs from minPeriod to peakPeriod at the halfway point and back.
  const double mix = std::clamp(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase), 0.0, 1.0);
  return minPeriod + (peakPeriod - minPeriod) * static_cast<float>(mix);
}

void BronzeMineTremor::Step(float frameTime) {
  const Decoration* decoration = myDecoration.get();
  Level* run = ActorRun::TheLevel();
  if (!active_) {
    const Hero* hero = ActorRun::TheHero();
    // Once over_ is set the tremor can't start again.
    if (over_ || !hasTremor || !decoration || !hero) return;
    if (static_cast<int64_t>(decoration->PositionX) - hero->PositionX > distanceToHeroEnabled) return;
    active_ = true;
    activeInstance = engine::Handle<BronzeMineTremor>(this);
  }
  elapsedTime += frameTime;
  // With a delay of 2 and a duration of 10, the tremor ends once elapsedTime passes 12.
  if (elapsedTime - initialDelay > duration) {
    active_ = false;
    over_ = true;
    Cleanup();
    return;
  }
  // During the delay the tremor already counts as active, though the camera is still.
  if (elapsedTime <= initialDelay) return;
  periodRemainingTime += frameTime;
  if (periodRemainingTime >= EvalPeriod()) {
    // The surplus time is dropped, so a long frame gives one flip at most.
    periodRemainingTime = 0;
    isOffset = !isOffset;
  }
  if (!run) return;
  GameCamera& camera = run->gameCamera();
  const int32_t offset = isOffset ? 1 : 0;
  // Leaving when nothing changed keeps a stone from falling on every frame of an offset.
  if (camera.shakeOffsetX == offset) return;
  camera.shakeOffsetX = offset;
  if (offset == 1) SpawnParticle();
}

void BronzeMineTremor::SpawnParticle() {
  const Decoration* decoration = myDecoration.get();
  Level* run = ActorRun::TheLevel();
  if (!decoration || !run || particleBroken_) return;
  // A broken template is said once; the shaking goes on without stones.
  if (fallingParticlePrefab.empty()) {
    Utils::LogError(u"BronzeMineTremor: no falling particle template.");
    particleBroken_ = true;
    return;
  }
  engine::GameObject* object = engine::Templates::Instantiate(fallingParticlePrefab);
  Decoration* particle = object ? object->GetComponent<Decoration>() : nullptr;
  if (!particle) {
    Utils::LogError(
        engine::Utf8ToUtf16("BronzeMineTremor: no falling particle at " + fallingParticlePrefab + "."));
    // An object without a Decoration can't join the level, so it is destroyed here.
    if (object) engine::World::Get().Destroy(object);
    particleBroken_ = true;
    return;
  }
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  // The upper bounds are exclusive: X shifts by -30 to 29, and Z below by -4 to 4.
  particle->PositionX = decoration->PositionX + rng.Range(-30, 30);
  particle->PositionY = decoration->PositionY;
  particle->PositionZ = decoration->PositionZ + rng.Range(-4, 5);
  run->AddCharacter(particle);
}

void BronzeMineTremor::Cleanup() {
  // If another tremor has since become the active one, its entry and its shaking are left alone.
  if (activeInstance.get() != this) return;
  activeInstance = {};
  if (Level* run = ActorRun::TheLevel()) run->gameCamera().shakeOffsetX = 0;
}

void BronzeMineTremor::OnDestroy() {
  Cleanup();
}

}  // namespace glyphrun
