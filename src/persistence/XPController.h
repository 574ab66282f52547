// The player level: experience added after runs (while an experience or talent stone is held)
// up to the highest level. For now the experience is only summed; levels come with saves.
#pragma once

#include <cstdint>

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
  int32_t xp = 0;

  [[nodiscard]] static bool HasXpOrTalentStone() {
    return Inventory::HasItemById(u"xp_stone") || Inventory::HasItemById(u"talent_stone");
  }
  // The experience actually added: nothing at the highest level.
  int32_t AddXP(int32_t amount) {
    if (isMaxLevel || amount <= 0) return 0;
    xp = static_cast<int32_t>(static_cast<uint32_t>(xp) + static_cast<uint32_t>(amount));
    return amount;
  }
};

}  // namespace glyphrun
