// The procedural encounters of a section: a point budget spent on the quest's encounters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun::Data {

struct ProcGen {
  int32_t points = 0;
  int32_t pointsPerLevel = -1;
  int32_t maxLevel = 0;
  std::optional<std::vector<std::u16string>> excludeIds;

  [[nodiscard]] static ProcGen FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const ProcGen&, const ProcGen&) = default;
};

}  // namespace glyphrun::Data
