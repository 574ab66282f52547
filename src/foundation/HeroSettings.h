// The per-save hero settings (name, big-head switch, last save time), written and read as
// the "hero_settings" section of the progress data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace glyphrun {

class HeroSettings {
 public:
  static constexpr std::u16string_view DEFAULT_NAME = u"simple one";

  static inline std::u16string name{DEFAULT_NAME};
  static inline bool bigHeadEnabled = false;
  // The earliest representable time when cleared.
  static inline engine::DateTime lastSaveTime{};

  // Online features need a name other than the default.
  [[nodiscard]] static bool isNameSet() { return name != DEFAULT_NAME; }
  // The section text; first moves lastSaveTime up to now when it lies before (a time in
  // the future stays). The name is written record-safe.
  [[nodiscard]] static std::u16string Serialize();
  // Reads the section; nothing clears. A malformed date or switch raises FormatError for
  // the loader to report.
  static void Parse(const std::optional<std::u16string>& sjson);
  static void ClearProgress();
  // lastSaveTime to now (after importing a save from a code).
  static void ResetClock();
  // A last save time in the future comes back by a day, or to now when within a day.
  static void HourglassBonus();
};

}  // namespace glyphrun
