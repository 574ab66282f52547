// The treasure drop of a spawn argument: its burst asks the treasure factory for the treasure
// of an id and drops that treasure's chest.
#pragma once

#include <cstdint>
#include <string>

#include "actors/CharacterBurstSpawner.h"

namespace glyphrun {

class CharacterBurstTreasureById : public CharacterBurstSpawner {
 public:
  std::u16string treasureId;

  void ReadFields(const engine::TemplateFields& fields) override;

  // The chest of the treasure's kind, filled, placed at (x, y, z), drifting `travelX` a tic for
  // `travelTics` and added to the running level, with the hero's treasure face; none (logged,
  // naming `dropper`) when the treasure has no record.
  static Character* DropChest(const std::u16string& treasureId, int32_t x, int32_t y, int32_t z,
                              int32_t travelTics, float travelX, const std::u16string& dropper);

 protected:
  void DoSpawn() override;
};

}  // namespace glyphrun
