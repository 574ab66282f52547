// One encounter of a quest: the actor to spawn, where and how likely, and the conditions
// under which it appears.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Condition.h"

namespace glyphrun::Data {

struct Encounter {
  static constexpr int32_t UNSET = std::numeric_limits<int32_t>::min();

  std::optional<std::u16string> id;
  std::optional<std::u16string> instanceId;
  std::optional<std::u16string> prefab;
  int32_t incidence = 1;  // the reader's default is 0
  float random = 1;
  int32_t x = UNSET;
  int32_t y = UNSET;
  int32_t level = 0;  // the reader's default is 1
  int32_t points = 0;
  std::optional<std::vector<Condition>> conditions;
  std::optional<std::u16string> args;

  // True without conditions; else every condition must hold (tested in order).
  [[nodiscard]] bool EvaluateConditions() const;

  // Without "conditions" the encounter gets exactly one condition from its own flag and item keys.
  [[nodiscard]] static Encounter FromString(std::u16string_view sjson);
  // One condition is written inline as the encounter's own keys, two or more as an array.
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const Encounter&, const Encounter&) = default;
};

}  // namespace glyphrun::Data
