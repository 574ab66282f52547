// The potion item. For now its kind, whether it refills itself and the price of a refill, and
// where it is found: the inventory's first item with the id "potion".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/records/Cost.h"
#include "foundation/records/Resource.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {

class Potion : public Item {
 public:
  enum class Type : int32_t {
    Empty = 0,
    Healing = 1,
    Armor = 2,
    Cleanse = 3,
    Vampiric = 4,
    Strength = 5,
    Invisibility = 6,
    CriticalStrike = 7,
    Alacrity = 8,
    AttackSpeed = 9,
    AoeDamage = 10,
    Experience = 11,
    FireElemental = 12,
  };

  using Item::Item;

  Type type = Type::Empty;
  bool autoRefill = false;
  std::optional<std::vector<Data::Cost>> costs;

  void Refill() {}
  // When every cost is affordable: pays them all and takes the kind; else nothing.
  void Refill(Type newType);
  // The kind a set of resources brews; Empty for any other set.
  [[nodiscard]] static Type GetPotionForResources(const std::vector<Data::Resource>& resources);

  // The inventory owns the potion: the pointer shares no ownership and is not to be kept
  // across frames.
  [[nodiscard]] static std::shared_ptr<Potion> GetItem() {
    const Inventory* inventory = Inventory::instance();
    if (inventory == nullptr) return nullptr;
    return std::shared_ptr<Potion>(std::shared_ptr<void>(),
                                   dynamic_cast<Potion*>(inventory->GetFirstItemWithId(u"potion")));
  }
};

}  // namespace glyphrun
