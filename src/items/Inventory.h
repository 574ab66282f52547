// The player's items. For now a plain list of held items and treasures, with the tests that
// data records and runs use (no harvesting tool is ever equipped) and the calls that quest
// rewards and offline farming make; stacking, groups and saving come with the items.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "foundation/records/Resource.h"
#include "game/Features.h"

namespace glyphrun {

class Item;
class TreasureItem;

class Inventory : public engine::Component, public engine::Singleton<Inventory> {
 public:
  // Whether the player's inventory holds an item with that id; false while there is none.
  [[nodiscard]] static bool HasItemById(std::u16string_view id);
  // False when a required item is named and not held; else true unless a named blocking item is held.
  [[nodiscard]] static bool EvaluateRequiredAndBlockedBy(std::u16string_view requiresItem,
                                                         std::u16string_view blockedByItem) {
    if (!requiresItem.empty() && !HasItemById(requiresItem)) return false;
    return blockedByItem.empty() || !HasItemById(blockedByItem);
  }
  // True when the tool that harvests this resource is in one of the hero's hands.
  [[nodiscard]] static bool IsToolToHarvestEquipped(Data::Resource /*resourceType*/) { return false; }

  // The treasures held, also listed among the items.
  std::vector<std::shared_ptr<TreasureItem>> treasures;
  // Until the player level exists, the limit of a player at level 0.
  int32_t treasurePickupLimit = Features::TREASURE_PICKUP_LIMIT;

  [[nodiscard]] const std::vector<std::shared_ptr<Item>>& items() const { return items_; }
  [[nodiscard]] std::shared_ptr<Item> GetFirstItemWithId(std::u16string_view id) const;
  // Adds count of the item: to a held item of the same id and level, else as a new entry.
  std::shared_ptr<Item> AddItem(const std::shared_ptr<Item>& item, int32_t count, bool updateAchievements);
  // The held item of that id and level unless isSigned, else a new one.
  [[nodiscard]] std::shared_ptr<Item> MakeReward(std::u16string_view itemId, int32_t level,
                                                 bool isSigned) const;
  [[nodiscard]] int32_t GetTreasurePickupLimit() const { return treasurePickupLimit; }

 private:
  std::vector<std::shared_ptr<Item>> items_;
};

}  // namespace glyphrun
