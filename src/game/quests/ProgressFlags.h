// Named flags of the player's progress. For now only the condition test that data records
// use; no flags are kept yet, so every flag reads as unset.
#pragma once

#include <string_view>

namespace glyphrun {

class ProgressFlags {
 public:
  [[nodiscard]] static bool GetFlag(std::u16string_view /*flag*/) { return false; }
  // True when the required flag is unnamed or set and the blocking flag is unnamed or unset.
  [[nodiscard]] static bool EvaluateRequiredAndBlockedBy(std::u16string_view requiresFlag,
                                                         std::u16string_view blockedByFlag) {
    const bool required = requiresFlag.empty() || GetFlag(requiresFlag);
    const bool blocked = !blockedByFlag.empty() && GetFlag(blockedByFlag);
    return required && !blocked;
  }
};

}  // namespace glyphrun
