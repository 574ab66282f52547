// When a run trigger fires: a column or section reached, completion or leaving, flags, a
// character's death, a foe engaged or a foe count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct TriggerCondition {
  // The constructor leaves everything zero; the reader's defaults differ (see FromString).
  int32_t x = 0;
  int32_t section = 0;
  bool completeQuest = false;
  bool leaveQuest = false;
  std::optional<std::u16string> requiresFlag;
  std::optional<std::u16string> blockedByFlag;
  std::optional<std::u16string> characterDead;
  std::optional<std::u16string> enemyEngaged;
  int32_t enemyCount = 0;

  // Absent: x and section 2147483647 (never reached), enemyCount -1 (no count).
  [[nodiscard]] static TriggerCondition FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const TriggerCondition&, const TriggerCondition&) = default;
};

}  // namespace glyphrun::Data
