// The key shortcuts of the equipment belt, which scenes switch off and the menu tabs on, and
// the stored equipment loadouts. The belt's keys and the recall of a loadout's items come with
// the belt; a recall is only recorded here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Weapon.h"
#include "engine/Component.h"
#include "engine/Singleton.h"
#include "persistence/KeptSection.h"

namespace glyphrun {

class Item;

// Its section of the progress data is written back as it was read, until it keeps its own.
class UtilityBeltKeyShortcuts : public engine::Component,
                                public engine::Singleton<UtilityBeltKeyShortcuts>,
                                public KeptSection {
 public:
  // One stored loadout: the items of both hands, as texts, and whether each is still valid.
  struct Loadout {
    int32_t index_ = 0;
    std::u16string leftHand;
    std::u16string rightHand;
    bool leftItemInvalid = false;
    bool rightItemInvalid = false;
  };

  [[nodiscard]] static UtilityBeltKeyShortcuts* singleton() { return instance(); }
  bool inputEnabled = true;
  bool printEnabled = true;
  std::vector<Loadout> loadouts;
  // The loadouts recalled so far, in order.
  std::vector<int32_t> recalled;

  [[nodiscard]] const Loadout* GetLoadout(int32_t n) const {
    for (const Loadout& l : loadouts) {
      if (l.index_ == n) return &l;
    }
    return nullptr;
  }
  void RecallLoadout(int32_t n) { recalled.push_back(n); }
  // Stores the hands in the selected loadout once the belt keeps loadouts; counted until then.
  void UpdatedSelectedLoadoutFromCurrentEquipment() { ++loadoutUpdates; }
  int32_t loadoutUpdates = 0;

  // Loadouts that held the ingredient follow the result. Stand-in until the loadouts exist:
  // there are none to move.
  void ReportCraft(const Item* ingredientItem, const Item* resultingItem) {
    (void)ingredientItem;
    (void)resultingItem;
  }
  // The same for an item changed in place (a repaired save): its id, its group before the
  // change, its hands and the item now. Counted until the loadouts exist.
  void ReportCraft(std::u16string_view itemId, std::u16string_view groupIdBefore, Weapon::HandType handType,
                   const Weapon* weapon) {
    (void)itemId, (void)groupIdBefore, (void)handType, (void)weapon;
    ++inPlaceCrafts;
  }
  int32_t inPlaceCrafts = 0;
};

}  // namespace glyphrun
