// What records ask of the player's progress to test their conditions: the progress flags and
// the inventory. Their owners fill the slots at start-up; while a slot is empty, no flag is set
// and no item is held.
#pragma once

#include <functional>
#include <string_view>

namespace glyphrun::Data {

struct ProgressAnswers {
  // The owners' required-and-blocked-by rules: a requirement holds when unnamed or met, a block
  // when unnamed or not met.
  using RequiredAndBlockedBy =
      std::function<bool(std::u16string_view requiresName, std::u16string_view blockedByName)>;
  static inline RequiredAndBlockedBy flags;
  static inline RequiredAndBlockedBy items;
  static inline std::function<bool(std::u16string_view flag)> flagSet;

  [[nodiscard]] static bool FlagsAllow(std::u16string_view requiresFlag, std::u16string_view blockedByFlag) {
    return flags ? flags(requiresFlag, blockedByFlag) : requiresFlag.empty();
  }
  [[nodiscard]] static bool ItemsAllow(std::u16string_view requiresItem, std::u16string_view blockedByItem) {
    return items ? items(requiresItem, blockedByItem) : requiresItem.empty();
  }
  [[nodiscard]] static bool FlagSet(std::u16string_view flag) { return flagSet && flagSet(flag); }
};

}  // namespace glyphrun::Data
