// One event's record as the event data describes it: texts, icon, reward track, music, the
// loot boost the loot rules read while it runs, and its info pages. The registry names it
// EventController::EventData.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glyphrun {

struct EventData {
  std::u16string id;
  std::u16string name;
  std::u16string description;
  std::u16string iconPath;
  std::u16string rewardsPath;  // asset path of the reward track's text
  bool showPreCountdown = true;
  bool showTimeRemaining = true;
  std::u16string unlockEpicQuest;
  std::u16string music;
  // The loot boost: above 0 it replaces the factory's unique weight, and with
  // qualityOverQuantity it shifts drops of uniqueLocation towards better kinds.
  std::u16string uniqueLocation;
  float uniqueCoeficient = 0;
  bool qualityOverQuantity = false;
  bool rewindProtection = false;
  std::vector<std::u16string> preEventInfo;
  std::vector<std::u16string> info;

  // Paths that are no asset path (absolute, or climbing out with "..") come back empty, with
  // an error: the record comes from outside.
  [[nodiscard]] static EventData FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  [[nodiscard]] EventData Copy() const { return *this; }
  // The device clock stands more than a day before the last save.
  [[nodiscard]] bool IsProtectingFromRewind() const;
};

}  // namespace glyphrun
