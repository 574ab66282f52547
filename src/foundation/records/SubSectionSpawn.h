// When a section's sub-section spawns: at a column, or after a named foe's death and a count
// of defeated foes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct SubSectionSpawn {
  int32_t x = 999;
  std::optional<std::u16string> instanceId;
  int32_t foesDefeated = 0;
  // Set during a run once the sub-section has spawned; not part of the text.
  bool subSectionSpawned = false;

  [[nodiscard]] static SubSectionSpawn FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const SubSectionSpawn&, const SubSectionSpawn&) = default;
};

}  // namespace glyphrun::Data
