// Naming an item: the tagged copy the name tag dialog puts in place of the item.
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

Item* ItemFactory::ApplyNameTag(const Item& item, std::u16string_view newNameTag) {
  Item* copy = CloneItem(item, std::nullopt);
  if (copy) copy->nameTag = std::u16string(newNameTag);
  return copy;
}

}  // namespace glyphrun
