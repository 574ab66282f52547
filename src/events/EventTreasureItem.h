// The final treasure of an event's reward track: a shiny chest that remembers the strongest
// enchantment bonus and star level the track reached and shows both on its icon.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

#include "items/TreasureItem.h"

namespace glyphrun {

class AsciiSprite;

class EventTreasureItem : public TreasureItem {
 public:
  int32_t _maxEnchantmentBonus = 13;
  int32_t _maxTreasureLevel = 11;

  // Ask: puts the two maxima on the icon's labels; the event screens fill it at start-up.
  static inline std::function<void(AsciiSprite*, int32_t, int32_t)> applyIconMaxima;

  [[nodiscard]] AsciiSprite* GetIcon() override {
    AsciiSprite* icon = TreasureItem::GetIcon();
    if (icon && applyIconMaxima) applyIconMaxima(icon, _maxEnchantmentBonus, _maxTreasureLevel);
    return icon;
  }
  // The maxima are those of the items inside, 0 for an empty treasure.
  void ParseMore(std::u16string_view sjson) override {
    TreasureItem::ParseMore(sjson);
    _maxEnchantmentBonus = 0;
    _maxTreasureLevel = 0;
    if (!itemsInTreasure) return;
    for (const Data::ItemInTreasure& entry : *itemsInTreasure) {
      _maxEnchantmentBonus = std::max(_maxEnchantmentBonus, entry.rarityBonus);
      _maxTreasureLevel = std::max(_maxTreasureLevel, entry.level);
    }
  }
};

}  // namespace glyphrun
