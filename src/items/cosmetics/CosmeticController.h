// The cosmetic collections the player owns. For now none are loaded: no item finds a skin
// and no owned entry exists for any cosmetic id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "items/ItemData.h"
#include "persistence/KeptSection.h"

namespace glyphrun {

class Cosmetic;
class Item;

// Its section of the progress data is written back as it was read, until it keeps its own.
class CosmeticController : public engine::Component,
                           public engine::Singleton<CosmeticController>,
                           public KeptSection {
 public:
  // One owned skin for one item id and element; the group id of the item wearing it.
  struct Entry {
    std::optional<std::u16string> appliedGroupId;
  };

  [[nodiscard]] virtual Cosmetic* GetCosmeticForInventoryItem(const Item& /*item*/) { return nullptr; }
  // A random skin still to drop for the collection (any collection without an id) added to the
  // player's skins; none while no collection is loaded.
  [[nodiscard]] virtual Cosmetic* AddRandomCosmeticToInventory(engine::IRandom& /*random*/,
                                                               std::optional<std::u16string_view> /*collectionId*/) {
    return nullptr;
  }
  [[nodiscard]] virtual Entry* GetOwnedEntry(std::u16string_view /*cosmeticId*/,
                                             std::u16string_view /*itemId*/, ItemData::Element /*element*/) {
    return nullptr;
  }
};

}  // namespace glyphrun
