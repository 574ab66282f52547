// The elite sections of a run. For now a run has none: no section is elite and no section
// is taken over, so the level's spawning draws exactly what its records ask.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"

namespace glyphrun {

class Character;
class Level;
class EliteModifierBase;
namespace Data {
struct QuestSection;
}

class EliteEncounter {
 public:
  explicit EliteEncounter(Level* /*level*/) {}

  void ResetEliteEncounter() {}
  [[nodiscard]] bool IsElite() const { return false; }
  [[nodiscard]] const EliteModifierBase* GetModifier() const { return nullptr; }
  // The id of its modifier; empty when none.
  [[nodiscard]] std::u16string GetModifierId() const { return {}; }
  // True when it spawned the section's foes itself.
  [[nodiscard]] bool TryElite_Hamartia(const Data::QuestSection& /*section*/, int /*spawnOffsetX*/,
                                       int /*minZ*/, int /*maxZ*/,
                                       std::vector<engine::Handle<Character>>& /*workCharacters*/) {
    return false;
  }
  void TryElite_Green(const Data::QuestSection& /*section*/,
                      std::vector<engine::Handle<Character>>& /*workCharacters*/) {}
};

}  // namespace glyphrun
