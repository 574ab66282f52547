// Where the hero died in a quest at a difficulty: a head-stone pickup lies there in later runs
// of that quest and difficulty until it is picked up. Kept in memory only, never saved.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "render/sprites/IntPosition.h"

namespace glyphrun {

class HeadStones {
 public:
  static void AddAt(std::u16string_view questId, int32_t difficulty, int32_t positionX, int32_t positionZ);
  // The key's own list (not a copy), or the shared empty list.
  [[nodiscard]] static const std::vector<IntPosition>& GetStonesForQuest(std::u16string_view questId,
                                                                         int32_t difficulty);
  // The first stone at x and y, else the first of the list: one stone goes per pickup.
  static void RemoveAt(std::u16string_view questId, int32_t difficulty, int32_t positionX, int32_t positionY);
  [[nodiscard]] static std::u16string CreateKey(std::u16string_view questId, int32_t difficulty);
  // Forgets every stone (tests; a new application starts without any).
  static void Clear() { headLocations.clear(); }

  static inline std::map<std::u16string, std::vector<IntPosition>, std::less<>> headLocations;
  static inline const std::vector<IntPosition> emptyList;
};

}  // namespace glyphrun
