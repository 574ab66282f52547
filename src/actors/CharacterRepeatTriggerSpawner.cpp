// The spacing count, the sequence and its end, and each spawn's steps.
#include "actors/CharacterRepeatTriggerSpawner.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterSharedDeath.h"
#include "actors/CharacterSpawning.h"
#include "actors/Enemy.h"
#include "engine/GameObject.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// doSpawn can be set from the template, so a sequence can begin without another component starting
// it.
void CharacterRepeatTriggerSpawner::ReadFields(const engine::TemplateFields& fields) {
  requiresFlag = fields.String("requiresFlag", requiresFlag);
  blockedByFlag = fields.String("blockedByFlag", blockedByFlag);
  blockedByItem = fields.String("blockedByItem", blockedByItem);
  SpawnsDieWithCharacter = fields.Bool("SpawnsDieWithCharacter", SpawnsDieWithCharacter);
  sortSpawns = fields.Bool("sortSpawns", sortSpawns);
  doSpawn = fields.Bool("doSpawn", doSpawn);
  spawnTicSpacing = fields.Int("spawnTicSpacing", spawnTicSpacing);
  ActorFields::ReadPosition(fields, "positionOffset", positionOffset);
  ActorFields::ReadPosition(fields, "randomSpread", randomSpread);
  ActorFields::ReadTemplates(fields, "fixedSpawns", fixedSpawns);
  randomSpawnCount = fields.Int("randomSpawnCount", randomSpawnCount);
  ActorFields::ReadTemplates(fields, "randomSpawns", randomSpawns);
}

void CharacterRepeatTriggerSpawner::Start() {
  elapsedTics = 0;
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  if (Character* c = owner_.get()) c->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
}

// With spacing 3 the counted values are 0, 1, 2, 3, so the first spawn comes on the fourth tic and
// the next ones four tics apart. Tics with doSpawn off are not counted.
void CharacterRepeatTriggerSpawner::HandleTic() {
  const Character* c = owner_.get();
  if (!c || !c->Alive() || !doSpawn) return;
  const int32_t e = elapsedTics;
  elapsedTics = RunMath::Add(elapsedTics, 1);
  // The try that ends the sequence returns false, so the count stays past the spacing and the next
  // start spawns on its first tic if the gates pass.
  if (e >= spawnTicSpacing && TryToSpawn()) elapsedTics = 0;
}

bool CharacterRepeatTriggerSpawner::TryToSpawn() {
  // A closed gate returns before the counters are touched, so the sequence pauses at its place and
  // goes on when the gate opens.
  if (!CharacterSpawning::GatesPass(requiresFlag, blockedByFlag, u"", blockedByItem, false)) return false;
  if (fixedSpawnsMade >= 0 && static_cast<size_t>(fixedSpawnsMade) < fixedSpawns.size()) {
    Spawn(fixedSpawns[static_cast<size_t>(fixedSpawnsMade)]);
    ++fixedSpawnsMade;
    return true;
  }
  // A negative count means no random part here, unlike in CharacterPeriodicSpawner, where it means
  // endless. Two fixed spawns and a count of 3 give five spawns, and the sixth try ends the
  // sequence.
  if (randomSpawnCount >= 0 && randomSpawnsMade < randomSpawnCount) {
    if (randomSpawns.empty()) return false;
    const int pick = Level::RNG().Next(0, static_cast<int>(randomSpawns.size()));
    Spawn(randomSpawns[static_cast<size_t>(pick)]);
    ++randomSpawnsMade;
    return true;
  }
  // Both counters go back to zero so that the next start plays the whole sequence again from the
  // first fixed spawn.
  fixedSpawnsMade = 0;
  randomSpawnsMade = 0;
  doSpawn = false;
  return false;
}

void CharacterRepeatTriggerSpawner::Spawn(const engine::Template* prefab) {
  const Character* c = owner_.get();
  if (!c) return;
  // The spread is added after the mirroring, so it is applied to the final side and is not itself
  // mirrored.
  const IntPosition at =
      CharacterSpawning::AddSpread(CharacterSpawning::MirroredPosition(*c, positionOffset), randomSpread);
  Character* spawn = CharacterSpawning::Copy(prefab, at, this);
  if (!spawn || !CharacterSpawning::AddToLevel(*spawn)) return;
  if (sortSpawns) {
    if (Level* level = ActorRun::TheLevel()) level->SortCharacter(spawn);
  }
  spawn->SetLevel(c->level);
  if (SpawnsDieWithCharacter) {
    // The link is by the owner's id, not by a pointer to the owner.
    spawn->gameObject().AddComponent<CharacterSharedDeath>()->characterIdToShareDeathWith = c->id;
  }
  // The tag is added only when the template does not already carry it.
  if (!spawn->HasTag(u"spawn")) spawn->tags.push_back(u"spawn");
  spawn->Money = 0;
  if (auto* foe = dynamic_cast<Enemy*>(spawn)) foe->WakeUp();
}

}  // namespace glyphrun
