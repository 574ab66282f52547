// The key shortcuts of the equipment belt, which scenes switch off and the menu tabs on, and
// the stored equipment loadouts. The belt's keys and the recall of a loadout's items come with
// the belt; a recall is only recorded here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
};

}  // namespace glyphrun
