// The cauldron (potion crafting) workstation screen. Until it lands there is none, and so no
// listener of the pre-brew event that could call a crafting off.
#pragma once

#include "abilities/Potion.h"

namespace glyphrun {

class CauldronScreen {
 public:
  // The screen in the scene, or null when there is none.
  [[nodiscard]] static CauldronScreen* singleton() { return nullptr; }
  // Whether changing the potion to that kind interrupts crafting; false without listeners.
  [[nodiscard]] bool CheckInterruption(Potion::Type /*type*/) const { return false; }
};

}  // namespace glyphrun
