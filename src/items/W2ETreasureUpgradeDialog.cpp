// The upgrade table and the stored time of the last upgrade.
#include "items/W2ETreasureUpgradeDialog.h"

#include "engine/PreferenceStore.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

namespace {

// The invariant general date and time form: month/day/year, 24-hour clock.
std::u16string InvariantDateText(const engine::DateTime& t) {
  // Pads with zeros: 7 March 2024, 9:05 in the morning becomes 03/07/2024 09:05:00.
  // StartCooldownPeriod stores this form and InCooldownPeriod parses it back, so both must agree
  // on it.
  return Format(u"{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", t.Month(), t.Day(), t.Year(), t.Hour(),
                t.Minute(), t.Second());
}

}  // namespace

const std::map<std::u16string, std::u16string, std::less<>>& W2ETreasureUpgradeDialog::treasureUpgrades() {
  // Upgrades go one step at a time: treasure_1 leads to treasure_2, then treasure_3, then
  // treasure_4. An id that is not a key, such as treasure_4 or skullnata, cannot be upgraded.
  // std::less<> allows a lookup by string view without building a string.
  static const std::map<std::u16string, std::u16string, std::less<>> table{
      {u"treasure_0", u"treasure_2"}, {u"treasure_1", u"treasure_2"}, {u"treasure_2", u"treasure_3"},
      {u"treasure_3", u"treasure_4"}, {u"bone", u"skullnata"}};
  return table;
}

bool W2ETreasureUpgradeDialog::CanTreasureBeUpgraded(std::u16string_view itemId) {
  return treasureUpgrades().find(itemId) != treasureUpgrades().end();
}

bool W2ETreasureUpgradeDialog::InCooldownPeriod() {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  if (!prefs.HasKey(LAST_TREASURE_UPGRADE_KEY)) return false;
  const std::u16string stored = prefs.GetString(LAST_TREASURE_UPGRADE_KEY);
  engine::DateTime last;
  try {
    last = SlimJson::ParseDateTime(stored);
  } catch (const FormatError&) {
    Utils::LogError(u"last_treasure_upgrade is not a date: \"" + stored + u"\"");
    return false;
  }
  const engine::DateTime next = last.AddMinutes(TREASURE_UPGRADE_INTERVAL);
  Utils::Log(u"treasure_upgrade will next be available at: " + InvariantDateText(next));
  // With 12:00:00 stored, next is 12:10:00: the wait still holds at 12:09:59 and is over at
  // exactly 12:10:00.
  return next > DateWrapper::Now();
}

// Overwrites any stored time, so calling it during a wait starts the full interval again.
void W2ETreasureUpgradeDialog::StartCooldownPeriod() {
  engine::PreferenceStore::Instance().SetString(LAST_TREASURE_UPGRADE_KEY, InvariantDateText(DateWrapper::Now()));
}

void W2ETreasureUpgradeDialog::ResetCooldownPeriod() {
  // With the key gone, InCooldownPeriod returns false at its first check.
  engine::PreferenceStore::Instance().DeleteKey(LAST_TREASURE_UPGRADE_KEY);
}

}  // namespace glyphrun
