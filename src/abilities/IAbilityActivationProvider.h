// What an activated ability tells about itself: its id and the item it comes from. No
// ability provides one yet; the activation event passes the provider as a component.
#pragma once

#include <string>

namespace glyphrun {

class Item;

class IAbilityActivationProvider {
 public:
  virtual ~IAbilityActivationProvider() = default;
  [[nodiscard]] virtual std::u16string GetId() const = 0;
  [[nodiscard]] virtual Item* GetSourceItem() const { return nullptr; }
};

}  // namespace glyphrun
