// The awake count, the choice of the next spawn and the woken spawn.
#include "actors/CharacterPeriodicSpawner.h"

#include "actors/ActorFields.h"
#include "actors/CharacterSpawning.h"
#include "actors/Enemy.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void CharacterPeriodicSpawner::ReadFields(const engine::TemplateFields& fields) {
  requiresFlag = fields.String("requiresFlag", requiresFlag);
  blockedByFlag = fields.String("blockedByFlag", blockedByFlag);
  blockedByItem = fields.String("blockedByItem", blockedByItem);
  initialDelay = fields.Int("initialDelay", initialDelay);
  spawnPeriod = fields.Int("spawnPeriod", spawnPeriod);
  ActorFields::ReadPosition(fields, "positionOffset", positionOffset);
  ActorFields::ReadTemplates(fields, "fixedSpawns", fixedSpawns);
  randomSpawnCount = fields.Int("randomSpawnCount", randomSpawnCount);
  ActorFields::ReadTemplates(fields, "randomSpawns", randomSpawns);
}

// The count starts part of the way to the period. With spawnPeriod 30 and initialDelay 10 it
// starts at 20, and the first try comes on the 11th counted tic; a delay longer than the period
// starts it below zero.
void CharacterPeriodicSpawner::Awake() {
  elapsedTics = RunMath::Sub(spawnPeriod, initialDelay);
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  enemy_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  if (Character* c = owner_.get()) c->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
}

// The count stands still while an enemy owner sleeps. An owner that is no Enemy has no such wait.
void CharacterPeriodicSpawner::HandleTic() {
  const Character* c = owner_.get();
  if (!c || !c->Alive()) return;
  if (const Enemy* e = enemy_.get(); e && !e->IsAwake()) return;
  const int32_t e = elapsedTics;
  elapsedTics = RunMath::Add(elapsedTics, 1);
  // The test uses the count from before the increment, so period 30 means 31 tics between spawns.
  // A failed try does not reset the count, so it is repeated on each tic until the gates open.
  if (e >= spawnPeriod && TryToSpawn()) elapsedTics = 0;
}

bool CharacterPeriodicSpawner::TryToSpawn() {
  if (!CharacterSpawning::GatesPass(requiresFlag, blockedByFlag, u"", blockedByItem, false)) return false;
  // Random picks begin only once the fixed list is used up.
  if (fixedSpawnsMade >= 0 && static_cast<size_t>(fixedSpawnsMade) < fixedSpawns.size()) {
    Spawn(fixedSpawns[static_cast<size_t>(fixedSpawnsMade)]);
    ++fixedSpawnsMade;
    return true;
  }
  // The empty test must come before the pick, which is used as an index. A count of 0 allows no
  // random spawn, a negative one has no end.
  if (randomSpawns.empty() || (randomSpawnCount >= 0 && randomSpawnsMade >= randomSpawnCount)) return false;
  const int pick = Level::RNG().Next(0, static_cast<int>(randomSpawns.size()));
  Spawn(randomSpawns[static_cast<size_t>(pick)]);
  randomSpawnsMade = RunMath::Add(randomSpawnsMade, 1);
  return true;
}

void CharacterPeriodicSpawner::Spawn(const engine::Template* prefab) {
  const Character* c = owner_.get();
  if (!c) return;
  Character* spawn =
      CharacterSpawning::Copy(prefab, CharacterSpawning::MirroredPosition(*c, positionOffset), this);
  if (!spawn || !CharacterSpawning::AddAsSpawn(*spawn, *c)) return;
  if (auto* foe = dynamic_cast<Enemy*>(spawn)) foe->WakeUp();
}

}  // namespace glyphrun
