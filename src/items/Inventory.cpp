// The stand-in inventory's list of items.
#include "items/Inventory.h"

#include <algorithm>

#include "items/ItemFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

bool Inventory::HasItemById(std::u16string_view id) {
  const Inventory* inventory = instance();
  return inventory != nullptr && inventory->GetFirstItemWithId(id) != nullptr;
}

std::shared_ptr<Item> Inventory::GetFirstItemWithId(std::u16string_view id) const {
  const auto it =
      std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->id == id; });
  return it == items_.end() ? nullptr : *it;
}

std::shared_ptr<Item> Inventory::AddItem(const std::shared_ptr<Item>& item, int32_t count,
                                         bool /*updateAchievements*/) {
  if (!item) return nullptr;
  if (auto treasure = std::dynamic_pointer_cast<TreasureItem>(item)) {
    item->count = count;
    items_.push_back(item);
    treasures.push_back(std::move(treasure));
    return item;
  }
  for (const auto& held : items_) {
    if (held == item || (held->id == item->id && held->level == item->level)) {
      held->count = static_cast<int32_t>(static_cast<uint32_t>(held->count) + static_cast<uint32_t>(count));
      return held;
    }
  }
  item->count = count;
  items_.push_back(item);
  return item;
}

std::shared_ptr<Item> Inventory::MakeReward(std::u16string_view itemId, int32_t level, bool isSigned) const {
  if (!isSigned) {
    for (const auto& held : items_) {
      if (held->id == itemId && held->level == level) return held;
    }
  }
  return ItemFactory::MakeItemWithLevel(itemId, level);
}

}  // namespace glyphrun
