// The offer to upgrade a treasure found in a run. No treasure has an upgrade yet, so it is
// never offered.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace glyphrun {

class W2ETreasureUpgradeDialog {
 public:
  // Item id to the id of the upgraded treasure.
  static inline std::map<std::u16string, std::u16string, std::less<>> treasureUpgrades;
  static inline bool inCooldown = false;

  [[nodiscard]] static bool CanTreasureBeUpgraded(std::u16string_view itemId) {
    return treasureUpgrades.find(itemId) != treasureUpgrades.end();
  }
  [[nodiscard]] static bool InCooldownPeriod() { return inCooldown; }
  static void StartCooldownPeriod() { inCooldown = true; }
};

}  // namespace glyphrun
