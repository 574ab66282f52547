// The key shortcuts of the equipment belt, which scenes switch off and the menu tabs on.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class Item;

class UtilityBeltKeyShortcuts : public engine::Component, public engine::Singleton<UtilityBeltKeyShortcuts> {
 public:
  [[nodiscard]] static UtilityBeltKeyShortcuts* singleton() { return instance(); }
  bool inputEnabled = true;
  bool printEnabled = true;

  // Loadouts that held the ingredient follow the result. Stand-in until the loadouts exist:
  // there are none to move.
  void ReportCraft(const Item* ingredientItem, const Item* resultingItem) {
    (void)ingredientItem;
    (void)resultingItem;
  }
};

}  // namespace glyphrun
