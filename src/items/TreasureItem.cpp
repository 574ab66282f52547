// A chest's kind from its template, and granting what it holds.
#include "items/TreasureItem.h"

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"

namespace glyphrun {

void TreasureItem::ReadFields(const engine::TemplateFields& f) {
  Item::ReadFields(f);
  if (!f.Has("type")) return;
  const std::u16string name = f.String("type");
  if (const auto parsed = TryEnumFromName<Type>(name)) {
    type = *parsed;
  } else {
    Utils::LogError("Unknown treasure type in " + f.source());
  }
}

void TreasureItem::GrantRewards(const std::vector<Reward>& rewards) {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  for (const Reward& reward : rewards) {
    if (Item* item = reward.item.get()) inventory->AddItem(item, reward.count, true);
  }
  inventory->RemoveItem(this, 1);
}

}  // namespace glyphrun
