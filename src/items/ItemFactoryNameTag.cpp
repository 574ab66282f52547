// Naming an item: the tagged copy the name tag dialog puts in place of the item.
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

Item* ItemFactory::ApplyNameTag(const Item& item, std::u16string_view newNameTag) {
  Item* copy = CloneItem(item, std::nullopt);
  if (!copy) return nullptr;
  copy->nameTag = std::u16string(newNameTag);
  // The renamed item shows as new.
  copy->SetHasInteracted(false);
  copy->LoadAbilities();
  UpdateCosmeticReference(*copy);
  return copy;
}

}  // namespace glyphrun
