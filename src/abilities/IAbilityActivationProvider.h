// What the ability buttons ask of anything that can be fired during a run: the potion, a hand's
// item or a dynamic ability. The abilities implement it; until they do, nothing offers itself,
// and the activation event passes the provider as a component.
#pragma once

#include <string>
#include <string_view>

namespace glyphrun {

class AsciiSprite;
class Item;
class SuperAbilityActivationState;

class IAbilityActivationProvider {
 public:
  virtual ~IAbilityActivationProvider() = default;

  [[nodiscard]] virtual std::u16string GetId() const = 0;
  [[nodiscard]] virtual Item* GetSourceItem() const { return nullptr; }
  // Offered as a button at all.
  [[nodiscard]] virtual bool IsAvailable() const { return false; }
  // Ready to fire: not cooling down, not running.
  [[nodiscard]] virtual bool IsWaiting() const { return true; }
  [[nodiscard]] virtual bool IsEnabled() const { return true; }
  // The share of the cooldown still to run, 0 to 1.
  [[nodiscard]] virtual float GetCooldownRemaining() const { return 0; }
  [[nodiscard]] virtual AsciiSprite* GetIcon() const { return nullptr; }
  [[nodiscard]] virtual bool HasId(std::u16string_view id) const { return !id.empty() && id == GetId(); }
  // Does the ability's immediate work; the long state to run, or none for an ability that acts
  // at once. The state is a component of the item's object and outlives the activation.
  virtual SuperAbilityActivationState* ActivateAbility() { return nullptr; }
};

}  // namespace glyphrun
