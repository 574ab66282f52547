// Marks an item whose maximum-level reroll can turn it into a hidden variant. For now no
// variant is ever released, so rerolls keep the item as it is.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "items/ItemData.h"

namespace glyphrun {

class HiddenMaxLevelAbilities : public engine::Component {
 public:
  [[nodiscard]] bool IsReleased() const { return false; }
  // The id of the hidden variant's template for the element, when there is one.
  [[nodiscard]] std::optional<std::u16string> GetTemplateIdForElement(ItemData::Element /*element*/) const {
    return std::nullopt;
  }
};

}  // namespace glyphrun
