// The hero's abilities that come and go during a run (a summon's devour and the like), in slots:
// slot i is offered under the HUD action Dynamic1 + i, so an ability keeps its key while others
// come and go. An empty slot holds none.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace glyphrun {

class DynamicActivatedAbilityProvider : public engine::Component,
                                        public engine::Singleton<DynamicActivatedAbilityProvider> {
 public:
  // Each entry is a component that implements IAbilityActivationProvider, or none.
  std::vector<engine::Handle<engine::Component>> activatedAbilities;
  // Raised after an ability is given or taken during play; the ability HUD rebuilds its buttons.
  static inline engine::Event<> OnChanged;

  // Into the first empty slot (a destroyed ability's slot is empty too); else a new slot.
  void Add(engine::Component* ability);
  // Empties the slot that holds it; later slots keep their places.
  bool Remove(const engine::Component* ability);
  void Clear() { activatedAbilities.clear(); }

  // The running hero's provider, else the one made last; none without either.
  [[nodiscard]] static DynamicActivatedAbilityProvider* OfHero();
  // The hero's slots; an empty list when there is no provider.
  [[nodiscard]] static const std::vector<engine::Handle<engine::Component>>& Slots();
  // Clear on the hero's provider, when there is one.
  static void ClearHero();
};

}  // namespace glyphrun
