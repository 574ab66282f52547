// A treasure pickup dropped on its owner's death (after an optional delay, or at its
// clean-up), holding the items it was given; tried once, so a blocked drop never comes later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "items/records/ItemInTreasure.h"
#include "render/sprites/IntPosition.h"

namespace glyphrun {

class Character;

class CharacterTreasureSpawner : public engine::Component {
 public:
  std::u16string requiresFlag;
  std::u16string blockedByFlag;
  std::u16string blockedByItem;
  int32_t ticDelay = 0;
  // Not mirrored.
  IntPosition positionOffset{4, 0, 0};
  // The TreasurePickup template.
  std::string treasurePickupPrefab;
  std::vector<Data::ItemInTreasure> itemsInTreasure;
  bool spawnPending = false;
  bool hasSpawned = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void TryToSpawn();

 private:
  engine::Handle<Character> owner_;
};

}  // namespace glyphrun
