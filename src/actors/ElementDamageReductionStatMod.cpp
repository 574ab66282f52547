// The reduction and the prevented-damage event it raises.
#include "actors/ElementDamageReductionStatMod.h"

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

void ElementDamageReductionStatMod::Init() {
  StatModifier::Init();
  // The event is raised for other characters too, so the handler first checks that the one about
  // to be hit is this modifier's bearer. It changes the record by reference, before the damage is
  // taken.
  Listen(Character::OnCharacterGoingToTakeDamage, [this](Character* c, Damage& dmg) {
    Character* bearer = character.get();
    if (!bearer || c != bearer || !statData || dmg.GetElement() != ItemData::Counters(element)) return;
    const Item* item = sourceItem.get();
    const float level = item ? static_cast<float>(ItemFactory::GetLevelDisplayIntegerForItem(*item)) : 0.0f;
    const int32_t r = engine::Mathf::FloorToInt(statData->Compute(level, 1));
    const int32_t before = dmg.amount;
    dmg.amount = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(before) - r));
    // What was really held back is reported: a hit of 3 against a reduction of 5 becomes 0 and
    // reports 3. A hit that lost nothing raises no event.
    if (dmg.amount < before) Character::FireOnDamagePrevented(bearer, dmg, before - dmg.amount);
  });
}

void ElementDamageReductionStatMod::End() {
  // The handler captures this, so it must not stay registered once the modifier has ended.
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
