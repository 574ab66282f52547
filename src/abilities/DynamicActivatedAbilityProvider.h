// The hero's abilities that come and go during a run (granted by companions and the like): the
// components that offer them, in the order they were given. Nothing gives one yet.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class DynamicActivatedAbilityProvider {
 public:
  // Each entry is a component that implements IAbilityActivationProvider.
  static inline std::vector<engine::Handle<engine::Component>> activatedAbilities;

  static void Clear() { activatedAbilities.clear(); }
};

}  // namespace glyphrun
