// The player level: experience added after runs (while an experience or talent stone is held)
// up to the highest level, and the "xp" section of the progress data. For now the experience
// is only summed; the thresholds and level-ups come with the player level itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

  [[nodiscard]] static bool HasXpOrTalentStone() {
    return Inventory::HasItemById(u"xp_stone") || Inventory::HasItemById(u"talent_stone");
  }
  // The experience actually added: nothing at the highest level.
  int32_t AddXP(int32_t amount) {
    if (isMaxLevel || amount <= 0) return 0;
    currentXP = static_cast<int32_t>(static_cast<uint32_t>(currentXP) + static_cast<uint32_t>(amount));
    return amount;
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
