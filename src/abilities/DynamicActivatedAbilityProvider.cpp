// The hero's slots of dynamic abilities.
#include "abilities/DynamicActivatedAbilityProvider.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Hero.h"

namespace glyphrun {

// Keeps abilities in slots that are reused and not shifted: adding takes the first handle that
// reads as none, removing blanks a handle in place, so the other abilities keep their index. Both
// raise OnChanged once the list is updated. The static calls look for a provider on the running
// hero first and fall back to the singleton.
void DynamicActivatedAbilityProvider::Add(engine::Component* ability) {
  if (!ability) return;
  const auto empty = std::find_if(activatedAbilities.begin(), activatedAbilities.end(),
                                  [](const engine::Handle<engine::Component>& h) { return !h; });
  if (empty != activatedAbilities.end()) {
    *empty = engine::Handle<engine::Component>(ability);
  } else {
    activatedAbilities.emplace_back(ability);
  }
  OnChanged.Raise();
}

bool DynamicActivatedAbilityProvider::Remove(const engine::Component* ability) {
  if (!ability) return false;
  for (engine::Handle<engine::Component>& h : activatedAbilities) {
    if (h.get() == ability) {
      // Blanked, not erased: with A, B and C in slots 0 to 2, removing B leaves C at 2, and the
      // next Add goes into 1.
      h = engine::Handle<engine::Component>();
      OnChanged.Raise();
      return true;
    }
  }
  return false;
}

DynamicActivatedAbilityProvider* DynamicActivatedAbilityProvider::OfHero() {
  if (const Hero* hero = ActorRun::TheHero()) {
    if (auto* own = hero->GetComponent<DynamicActivatedAbilityProvider>()) return own;
  }
  return instance();
}

const std::vector<engine::Handle<engine::Component>>& DynamicActivatedAbilityProvider::Slots() {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::vector<engine::Handle<engine::Component>> none;
  const DynamicActivatedAbilityProvider* provider = OfHero();
  return provider ? provider->activatedAbilities : none;
}

void DynamicActivatedAbilityProvider::ClearHero() {
  if (DynamicActivatedAbilityProvider* provider = OfHero()) provider->Clear();
}

}  // namespace glyphrun
