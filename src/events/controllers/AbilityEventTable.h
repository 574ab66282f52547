// The shared layout of the staff and wand events' tables: the rune mutation row, then five
// element blocks (Fire, AEther, Ice, Poison, Vigor) of six rows about that element's staff or
// wand, with one extra row between the blocks.
#pragma once

#include <string>

namespace glyphrun {

class BaseEventController2;

struct AbilityEventTable {
  std::u16string itemPrefix;      // "socketed_staff_hidden_" or "wand_hidden_"
  std::u16string abilityPrefix;   // "staff_" or "wand_"
  std::u16string namePrefix;      // "tid_item_staff_hidden_" or "tid_item_wand_hidden_"
  std::u16string titlePatternId;  // "tid_item_12" or "tid_item_20"
  std::u16string dropsInfoId;
  std::u16string firstCosmetic;
  std::u16string secondCosmetic;

  // Registers the 35 rows with the controller, in table order.
  void Build(BaseEventController2& controller) const;

  [[nodiscard]] static const AbilityEventTable& Staffs();
  [[nodiscard]] static const AbilityEventTable& Wands();
};

}  // namespace glyphrun
