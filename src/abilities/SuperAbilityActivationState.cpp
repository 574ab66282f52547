// The activation state's creation hook and the lookups its derived states share.
#include "abilities/SuperAbilityActivationState.h"

#include "abilities/WeaponActivatedAbility.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "items/Item.h"

namespace glyphrun {

// The item is looked up once, here; both lookups below depend on this handle and find nothing when
// it is empty.
void SuperAbilityActivationState::Awake() {
  Item* item = gameObject().GetComponentInParent<Item>();
  sourceItem = engine::Handle<Item>(item);
}

// A template that leaves the flag out keeps the value already set.
void SuperAbilityActivationState::ReadFields(const engine::TemplateFields& fields) {
  runGameClock = fields.Bool("runGameClock", runGameClock);
}

// The ability is fetched from the item on every call, not cached. A missing item and a missing
// ability both give 0, which looks the same as a stat that is really 0.
float SuperAbilityActivationState::ComputeStatWithId(std::u16string_view id) const {
  const Item* item = sourceItem.get();
  const WeaponActivatedAbility* ability = item ? item->GetComponent<WeaponActivatedAbility>() : nullptr;
  return ability ? ability->ComputeStatWithId(id) : 0.0f;
}

// Here a missing item or ability gives null, so callers must check the result before reading the
// record.
const ItemData::Ability* SuperAbilityActivationState::FindAbilityWithId(std::u16string_view id) const {
  const Item* item = sourceItem.get();
  const WeaponActivatedAbility* ability = item ? item->GetComponent<WeaponActivatedAbility>() : nullptr;
  return ability ? ability->FindAbilityWithId(id) : nullptr;
}

}  // namespace glyphrun
