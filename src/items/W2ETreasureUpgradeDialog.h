// The treasure upgrade table and the ten-minute wait between two upgrades, kept in the
// preference store so that it survives restarts.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace glyphrun {

class W2ETreasureUpgradeDialog {
 public:
  static constexpr const char* LAST_TREASURE_UPGRADE_KEY = "last_treasure_upgrade";
  static constexpr int TREASURE_UPGRADE_INTERVAL = 10;

  // Found treasure id to the better treasure's id.
  static const std::map<std::u16string, std::u16string, std::less<>>& treasureUpgrades();

  [[nodiscard]] static bool CanTreasureBeUpgraded(std::u16string_view itemId);
  // False when no time is stored; an unreadable time is logged and counts as none.
  [[nodiscard]] static bool InCooldownPeriod();
  static void StartCooldownPeriod();
  static void ResetCooldownPeriod();
};

}  // namespace glyphrun
