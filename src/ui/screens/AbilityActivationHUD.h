// The ability activation HUD: the buttons of the hero's activated abilities and the
// direction toggle. For now it has no abilities to show; it raises OnActivated when one is
// activated and counts the direction button refreshes a section advance asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // The hero's direction button; while disabled, nothing may turn the hero.
  struct DirectionToggle {
    bool isDisabled = false;
  } directionToggle;
  // The slots fired so far ("potion", "left", "right", "faerie"); the buttons come with the HUD.
  std::vector<std::u16string> firedSlots;

  // No ability is listed yet, so none fires by id and none is enabled.
  bool FireAbilityWithId(std::u16string_view /*id*/, bool /*fromScript*/) { return false; }
  [[nodiscard]] bool IsAbilityEnabled(std::u16string_view /*id*/) const { return false; }
  void FirePotionActivated(bool /*fromScript*/) { firedSlots.emplace_back(u"potion"); }
  void FireLeftItemActivated(bool /*fromScript*/) { firedSlots.emplace_back(u"left"); }
  void FireRightItemActivated(bool /*fromScript*/) { firedSlots.emplace_back(u"right"); }
  void FireFaerieItemActivated(bool /*fromScript*/) { firedSlots.emplace_back(u"faerie"); }
  // While activation is fully disabled (the level's first tics and the AI's way points come
  // with the HUD).
  [[nodiscard]] static bool IsDisabledState() { return activationFullDisable; }
  // The way back into the current section; none until the HUD lands.
  [[nodiscard]] static std::optional<int32_t> TryGetSectionRecoveryDirection() { return std::nullopt; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
  void Draw(AsciiRenderProcedural& r) { Draw(r, 0, 0); }
};

}  // namespace glyphrun
