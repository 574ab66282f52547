// The treasure drop of a spawn argument: its burst asks the treasure factory for the treasure
// of an id and drops that treasure's chest.
#pragma once

#include <string>

#include "actors/CharacterBurstSpawner.h"

namespace glyphrun {

class CharacterBurstTreasureById : public CharacterBurstSpawner {
 public:
  std::u16string treasureId;

  void ReadFields(const engine::TemplateFields& fields) override;

 protected:
  void DoSpawn() override;
};

}  // namespace glyphrun
