// A cosmetic weapon skin, an item of its own. For now a skin changes nothing of the item it
// is applied to: the item keeps the label colours of its own enchantments.
#pragma once

#include <optional>

#include "engine/Math.h"
#include "items/Item.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

class Cosmetic : public Item {
 public:
  // The weapon kind the skin fits and who wears it; its collection's id.
  CosmeticController::Entry targetItem;
  std::u16string collectionId;

  // The label colour this skin gives the item (its first or second line); none keeps the
  // item's own.
  [[nodiscard]] virtual std::optional<engine::Color> GetLabelColorFor(const Item& /*item*/,
                                                                      bool /*second*/) const {
    return std::nullopt;
  }
};

}  // namespace glyphrun
