// Flags to set and clear and quests to enable and disable when a quest is played, left,
// lost or completed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun::Data {

struct FlagChanges {
  std::optional<std::vector<std::u16string>> setFlags;
  std::optional<std::vector<std::u16string>> unsetFlags;
  std::optional<std::vector<std::u16string>> enableQuests;
  std::optional<std::vector<std::u16string>> disableQuests;

  [[nodiscard]] static FlagChanges FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const FlagChanges&, const FlagChanges&) = default;
};

}  // namespace glyphrun::Data
