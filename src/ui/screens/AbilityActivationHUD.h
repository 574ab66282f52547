// The ability activation HUD. For now only the direction button refresh that a section
// advance asks for; it counts the refreshes.
#pragma once

namespace glyphrun {

class AbilityActivationHUD {
 public:
  int directionButtonRefreshes = 0;
  void UpdateDirectionButtonSprite() { ++directionButtonRefreshes; }
};

}  // namespace glyphrun
