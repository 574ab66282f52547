// The class-wide side of the crypt gate's skull game: how often it has been played and when
// the next treasure is due, the rules that make the prize (the gate key first, then treasures
// by a clock), its "crypt_intro" save section, and the event of a treasure won.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Event.h"

namespace glyphrun {

class UndeadCryptIntro {
 public:
  // Completed plays; raised after the key game and after each treasure is handed over.
  static inline int32_t timesPlayed = 0;
  static inline engine::DateTime nextTreasureAvailableDate;
  static inline engine::Event<> OnSkullGameWon;

  // The prize is the gate key while "undead_crypt" is not open.
  [[nodiscard]] static bool IsItemKey();
  [[nodiscard]] static bool IsTreasureAvailable();
  // Negative once the date has passed.
  [[nodiscard]] static double GetTreasureSecondsRemaining();
  static void ResetClock();
  // From timesPlayed before it is raised for the treasure being handed over.
  static void SetNextTreasureAvailableDate();

  [[nodiscard]] static std::u16string Serialize();
  static void Parse(const std::optional<std::u16string>& sjson);
  static void ClearProgress();
};

}  // namespace glyphrun
