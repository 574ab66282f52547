// The cooldown clocks of activated abilities, one shared clock per ability id. For now there
// are none to advance, clear or find.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

class AbilityClock {
 public:
  int32_t duration = 0;
  int32_t elapsed = 0;

  static void UpdateTic() {}
  static void ClearAll() {}
  [[nodiscard]] static bool HasClockForAbility(std::u16string_view /*id*/) { return false; }
  [[nodiscard]] static AbilityClock* GetClockForAbility(std::u16string_view /*id*/) { return nullptr; }
};

}  // namespace glyphrun
