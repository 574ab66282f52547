// What offline runs know of one quest at one difficulty: best time and running averages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct QuestStats {
  std::optional<std::u16string> questId;  // the quest id, followed by the difficulty when above 0
  int32_t lastPlayedDifficulty = 0;
  int32_t bestTime = 0;   // tics
  float averageTime = 0;  // tics
  float averageHPLost = 0;
  float averageHPGained = 0;
  float averageKiGained = 0;
  float averageXpGained = 0;
  float averageResGained = 0;
  float averageDamageDealt = 0;

  // Zeroes the best time and the averages; the id and the last difficulty stay.
  void ClearProgress();

  // Reads the old long keys when the text has "bestTime", else the short ones.
  [[nodiscard]] static QuestStats FromString(std::u16string_view sjson);
  // Writes the short keys only.
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const QuestStats&, const QuestStats&) = default;
};

}  // namespace glyphrun::Data
