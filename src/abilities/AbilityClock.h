// The cooldown clocks of activated abilities. For now there are none to advance or clear.
#pragma once

namespace glyphrun {

class AbilityClock {
 public:
  static void UpdateTic() {}
  static void ClearAll() {}
};

}  // namespace glyphrun
