// Administrative overrides: a record text that nothing assigns, so every property reads as
// its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphrun {

class Admin {
 public:
  static inline std::optional<std::u16string> data;

  static void Initialize() {}
  [[nodiscard]] static bool hasPermissions() { return false; }
  // The default while there is no data; otherwise the key's raw value (nothing when absent).
  [[nodiscard]] static std::optional<std::u16string> GetProperty(std::u16string_view key,
                                                                 std::u16string_view defaultValue);
};

}  // namespace glyphrun
