// The player level. For now only whether the player is at the highest level (never yet).
#pragma once

namespace glyphrun {

class XPController {
 public:
  // The controller; there is always one.
  [[nodiscard]] static XPController& singleton() {
    static XPController instance;
    return instance;
  }
  bool isMaxLevel = false;
};

}  // namespace glyphrun
