// The final treasure of an event's reward track: a shiny chest that remembers the strongest
// enchantment bonus and star level the track reached. Opening it the event's way comes later.
#pragma once

#include <cstdint>

#include "items/TreasureItem.h"

namespace glyphrun {

class EventTreasureItem : public TreasureItem {
 public:
  int32_t _maxEnchantmentBonus = 0;
  int32_t _maxTreasureLevel = 0;
};

}  // namespace glyphrun
