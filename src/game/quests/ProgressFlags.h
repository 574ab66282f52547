// Named flags of the player's progress ("show_locations", story steps, choices made): one set
// per running game, saved in the "progress_flags" section and replaced when a slot is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun {

class ProgressFlags {
 public:
  // The cached value; a name not asked for before is entered as false.
  [[nodiscard]] static bool GetFlag(std::u16string_view flag);
  // True appends the name to the list of set flags (once), false removes it. A name with a
  // comma cannot be saved and is refused with an error.
  static void SetFlag(std::u16string_view flag, bool value);
  static void Remove(std::u16string_view flag) { SetFlag(flag, false); }
  [[nodiscard]] static int32_t GetFlagCount();
  // The set flags in the order in which they became true.
  [[nodiscard]] static const std::vector<std::u16string>& Flags();

  // The requirement holds when unnamed, set, or the id of an active, started seasonal event;
  // the block holds when unnamed or not set. Tested names enter the cache.
  [[nodiscard]] static bool EvaluateRequiredAndBlockedBy(std::u16string_view requiresFlag,
                                                         std::u16string_view blockedByFlag);

  static void ClearProgress();
  // {flags:[...]}: the set flags in the order in which each name was first seen.
  [[nodiscard]] static std::u16string Serialize();
  static void Parse(std::u16string_view sjson);
};

}  // namespace glyphrun
