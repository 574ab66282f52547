// An objective pool whose content lasts one calendar day: a new day clears it, and it spawns
// only objectives of the Hamartia event's weak location of the day or of every location ("any").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "events/EventObjectives.h"

namespace glyphrun {

class EventObjectivesHamartia : public EventObjectives {
 public:
  // Draws before the last one drawn is taken whatever it is.
  static constexpr int32_t MAX_DAY_SPAWN_DRAWS = 40;

  explicit EventObjectivesHamartia(int32_t maxDaily = 0) : EventObjectives(maxDaily) {}

  void FillObjectives() override;
  void SpawnObjective() override;
  void Parse(const std::optional<std::u16string>& sjson) override;
  // A new day is cleared and filled before it is written.
  [[nodiscard]] std::u16string Serialize() const override;
};

}  // namespace glyphrun
