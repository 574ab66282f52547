// A spawn sequence that another component starts by setting doSpawn: the fixed list, then a
// number of random picks, spaced apart, after which it waits for the next start. Spawns may
// share their owner's death.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Character;

class CharacterRepeatTriggerSpawner : public engine::Component {
 public:
  std::u16string requiresFlag;
  std::u16string blockedByFlag;
  std::u16string blockedByItem;
  bool SpawnsDieWithCharacter = false;
  bool sortSpawns = false;
  bool doSpawn = false;
  int32_t spawnTicSpacing = 3;
  // Mirrored.
  IntPosition positionOffset;
  IntPosition randomSpread;
  std::vector<const engine::Template*> fixedSpawns;
  // -1: none.
  int32_t randomSpawnCount = -1;
  std::vector<const engine::Template*> randomSpawns;
  int32_t fixedSpawnsMade = 0;
  int32_t randomSpawnsMade = 0;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  // The next spawn of the sequence; false when it is blocked or over (which ends it).
  bool TryToSpawn();

 private:
  void HandleTic();
  void Spawn(const engine::Template* prefab);
  engine::Handle<Character> owner_;
};

}  // namespace glyphrun
