// The per-frame look at the spawner's count.
#include "actors/PlayAnimationOnPeriodicSpawn.h"

#include "actors/CharacterPeriodicSpawner.h"
#include "engine/TemplateFields.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

void PlayAnimationOnPeriodicSpawn::ReadFields(const engine::TemplateFields& fields) {
  playOnTic = fields.Int("playOnTic", playOnTic);
}

// Both components are looked up on this object. Without a spawner Update does nothing; without an
// animation it only follows the count.
void PlayAnimationOnPeriodicSpawn::Awake() {
  animation_ = engine::Handle<AsciiAnimation>(GetComponent<AsciiAnimation>());
  spawner_ = engine::Handle<CharacterPeriodicSpawner>(GetComponent<CharacterPeriodicSpawner>());
}

void PlayAnimationOnPeriodicSpawn::Update() {
  const CharacterPeriodicSpawner* spawner = spawner_.get();
  // A count that lasts several frames is handled once, so the animation is not restarted each
  // frame. lastTics starts at -1, which lets a count of 0 register as new.
  if (!spawner || spawner->elapsedTics == lastTics) return;
  lastTics = spawner->elapsedTics;
  if (lastTics != playOnTic) return;
  if (AsciiAnimation* animation = animation_.get()) animation->Play();
}

}  // namespace glyphrun
