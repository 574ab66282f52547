// The potion's recipe table and its paid refill.
#include "abilities/Potion.h"

#include <algorithm>

#include "items/InventoryResources.h"

namespace glyphrun {

Potion::Type Potion::GetPotionForResources(const std::vector<Data::Resource>& resources) {
  using R = Data::Resource;
  auto has = [&](R r) { return std::find(resources.begin(), resources.end(), r) != resources.end(); };
  const size_t n = resources.size();
  if (n == 1) {
    if (has(R::Tar)) return Type::Healing;
    if (has(R::Stone)) return Type::Strength;
    if (has(R::Wood)) return Type::Experience;
    if (has(R::Bronze)) return Type::AoeDamage;
  } else if (n == 2) {
    if (has(R::Tar) && has(R::Stone)) return Type::Armor;
    if (has(R::Tar) && has(R::Wood)) return Type::Cleanse;
    if (has(R::Tar) && has(R::Bronze)) return Type::Vampiric;
    if (has(R::Stone) && has(R::Wood)) return Type::Invisibility;
    if (has(R::Stone) && has(R::Bronze)) return Type::CriticalStrike;
    if (has(R::Wood) && has(R::Bronze)) return Type::AttackSpeed;
  }
  return Type::Empty;
}

void Potion::Refill(Type newType) {
  InventoryResources& resources = InventoryResources::singleton();
  if (costs) {
    for (const Data::Cost& cost : *costs) {
      if (resources.GetResourceOfType(cost.resource) < cost.amount) return;
    }
    for (const Data::Cost& cost : *costs) resources.RemoveResourceOfType(cost.resource, cost.amount);
  }
  type = newType;
}

}  // namespace glyphrun
