// The player level: experience added after runs (while an experience or talent stone is held)
// up to the highest level, and the "xp" section of the progress data. For now the experience
// is only summed, and the level-ups come with the player level itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/Inventory.h"

namespace glyphrun {

class XPController {
 public:
  // The controller; there is always one.
  [[nodiscard]] static XPController& singleton() {
    static XPController instance;
    return instance;
  }
  bool isMaxLevel = false;
  int32_t currentLevel = 0;
  int32_t currentXP = 0;
  int32_t addXpPerLevel = 45;
  std::vector<int32_t> specificXpPerLevel;

  // The table's entry for the level, else its last entry plus a step per level beyond it.
  [[nodiscard]] int32_t nextXpThreshold() const {
    const auto n = static_cast<int32_t>(specificXpPerLevel.size());
    if (currentLevel >= 0 && currentLevel < n) return specificXpPerLevel[static_cast<size_t>(currentLevel)];
    const int32_t last = n > 0 ? specificXpPerLevel.back() : 0;
    return last + addXpPerLevel * (currentLevel - n + 1);
  }

  [[nodiscard]] static bool HasXpOrTalentStone() {
    return Inventory::HasItemById(u"xp_stone") || Inventory::HasItemById(u"talent_stone");
  }
  // The experience actually added: nothing at the highest level.
  int32_t AddXP(int32_t amount) {
    if (isMaxLevel || amount <= 0) return 0;
    currentXP = static_cast<int32_t>(static_cast<uint32_t>(currentXP) + static_cast<uint32_t>(amount));
    return amount;
  }

  // The level moves by the amount, never below 0; the experience stays.
  void ChangeLevelNumber(int32_t changeAmount) {
    const auto level = static_cast<int32_t>(static_cast<uint32_t>(currentLevel) + static_cast<uint32_t>(changeAmount));
    currentLevel = level < 0 ? 0 : level;
  }

  // {currentLevel:..,currentXP:..}
  [[nodiscard]] std::u16string Serialize() const;
  // Both counters, 0 where a key is missing; a missing section clears. A malformed number
  // raises FormatError for the loader.
  void Parse(const std::optional<std::u16string>& sjson);
  void ClearProgress() {
    currentLevel = 0;
    currentXP = 0;
  }
};

}  // namespace glyphrun
