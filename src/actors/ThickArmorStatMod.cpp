// floor(max(0, amount - min(s, ceil(armour)))).
#include "actors/ThickArmorStatMod.h"

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "items/Item.h"

namespace glyphrun {

// Lowers a hit before it lands by changing the shared Damage in place, through a listener held
// from Init to End.
void ThickArmorStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterGoingToTakeDamage, [this](Character* c, Damage& dmg) {
    const Item* source = sourceItem.get();
    if (!c || !source || c != source->Owner.get() || c->Armor <= 0) return;
    const float s = ComputeStatValue();
    if (!(s > 0)) return;
    // Armour of 2.3 counts as 3, so with s = 4 a hit of 10 becomes 7.
    const float off = std::min(s, std::ceil(c->Armor));
    dmg.amount = engine::Mathf::FloorToInt(std::max(0.0f, static_cast<float>(dmg.amount) - off));
  });
}

void ThickArmorStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
