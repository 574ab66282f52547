// The hero's abilities that come and go during a run. None are given yet, so clearing them
// does nothing.
#pragma once

namespace glyphrun {

class DynamicActivatedAbilityProvider {
 public:
  static void Clear() {}
};

}  // namespace glyphrun
