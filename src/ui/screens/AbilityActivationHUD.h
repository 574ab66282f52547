// The ability activation HUD: the buttons of the hero's activated abilities and the
// direction toggle. For now it has no abilities to show; it raises OnActivated when one is
// activated and counts the direction button refreshes a section advance asks for.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class SuperAbilityActivationState;

class AbilityActivationHUD : public AsciiObject {
 public:
  // While set, no ability can be activated at all.
  static inline bool activationFullDisable = false;

  // The provider, its activation state (none for an instant ability) and whether a script did it.
  engine::Event<engine::Component*, const std::shared_ptr<SuperAbilityActivationState>&, bool> OnActivated;
  int directionButtonRefreshes = 0;
  int contentRefreshes = 0;

  void UpdateDirectionButtonSprite() { ++directionButtonRefreshes; }
  void UpdateContents() { ++contentRefreshes; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
  void Draw(AsciiRenderProcedural& r) { Draw(r, 0, 0); }
};

}  // namespace glyphrun
