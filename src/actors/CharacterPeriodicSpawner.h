// A stream of spawns while its owner is awake: after an initial delay, one every period (and
// one tic), first the fixed list in order, then random picks, a limited or endless number.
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
class Enemy;

class CharacterPeriodicSpawner : public engine::Component {
 public:
  std::u16string requiresFlag;
  std::u16string blockedByFlag;
  std::u16string blockedByItem;
  int32_t initialDelay = 30;
  int32_t spawnPeriod = 30;
  // Mirrored.
  IntPosition positionOffset;
  std::vector<const engine::Template*> fixedSpawns;
  // -1: no limit.
  int32_t randomSpawnCount = -1;
  std::vector<const engine::Template*> randomSpawns;
  int32_t fixedSpawnsMade = 0;
  int32_t randomSpawnsMade = 0;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The next spawn, when the gates pass and one is left; false otherwise.
  bool TryToSpawn();

 private:
  void HandleTic();
  void Spawn(const engine::Template* prefab);
  engine::Handle<Character> owner_;
  engine::Handle<Enemy> enemy_;
};

}  // namespace glyphrun
