// Stat tables by display level from the designers' balance files. For now no balance file
// is loaded: no item has a table, so every stat follows its formula.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

class DataHeavyStat {
 public:
  [[nodiscard]] float Compute(int32_t /*itemDisplayLevel*/) const { return 0.0f; }
};

class DataHeavyStatController {
 public:
  [[nodiscard]] static DataHeavyStatController& singleton() {
    static DataHeavyStatController instance;
    return instance;
  }
  // The table for an item and a stat id; none while no balance file is loaded.
  [[nodiscard]] const DataHeavyStat* GetStat(std::u16string_view /*itemId*/,
                                             std::u16string_view /*statId*/) const {
    return nullptr;
  }
};

}  // namespace glyphrun
