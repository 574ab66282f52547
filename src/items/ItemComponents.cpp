// Component types of items, the inventory and the item factory, by the names templates use.
#include "items/ItemComponents.h"

#include "actors/HarvestTool.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/ThrowStone.h"
#include "actors/Weapon.h"
#include "engine/ComponentRegistry.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

void RegisterItemComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Item>("Item");
  ComponentRegistry::Register<TreasureItem>("TreasureItem");
  ComponentRegistry::Register<Inventory>("Inventory");
  ComponentRegistry::Register<ItemFactory>("ItemFactory");
  ComponentRegistry::Register<TreasureFactory>("TreasureFactory");
  // Weapon kinds the item prototypes name; the actors take these over when they register their own.
  ComponentRegistry::Register<Weapon>("Weapon");
  ComponentRegistry::Register<ThrowStone>("ThrowStone");
  ComponentRegistry::Register<HarvestTool>("HarvestTool");
  // What items' abilities make; the actors register the same.
  ComponentRegistry::Register<StatModifier>("StatModifier");
  ComponentRegistry::Register<StatModController>("StatModController");
}

}  // namespace glyphrun
