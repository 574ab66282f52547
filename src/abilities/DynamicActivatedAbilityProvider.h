// The hero's abilities that come and go during a run (a summon's devour and the like): the
// components that offer them, by slot. A slot's position is its HUD key, so a removed ability
// leaves its slot empty and the next one given takes it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class DynamicActivatedAbilityProvider {
 public:
  // Each entry is a component that implements IAbilityActivationProvider; an empty slot is null.
  static inline std::vector<engine::Handle<engine::Component>> activatedAbilities;
  // Raised after every change; the ability HUD rebuilds its buttons.
  static inline engine::Event<> OnChanged;

  // Into the first empty slot, else a new one at the end.
  static void Add(engine::Component* ability) {
    if (!ability) return;
    engine::Handle<engine::Component> entry(ability);
    bool placed = false;
    for (auto& slot : activatedAbilities) {
      if (!slot) {
        slot = entry;
        placed = true;
        break;
      }
    }
    if (!placed) activatedAbilities.push_back(entry);
    OnChanged.Raise();
  }
  // Empties the ability's slot; later slots keep their places.
  static bool Remove(const engine::Component* ability) {
    for (auto& slot : activatedAbilities) {
      if (ability && slot.get() == ability) {
        slot.reset();
        OnChanged.Raise();
        return true;
      }
    }
    return false;
  }
  static void Clear() { activatedAbilities.clear(); }
};

}  // namespace glyphrun
