// Which hits count, by what the ability applies to.
#include "actors/GainBuffOnHitStatMod.h"

#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {

// Watches damage dealt to any character and, when a hit counts as the bearer's or its item's,
// applies the effect to the bearer, not to the one struck. Damage without a bullet or an owner is
// ignored.
void GainBuffOnHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character*, const Damage& dmg) {
    Character* bearer = character.get();
    if (!bearer || !dmg.bullet || !dmg.Owner) return;
    using To = ItemData::Ability::ApplyTo;
    // Without ability data the modifier counts hits of its source item; other ApplyTo values match
    // nothing.
    const To to = abilityData ? abilityData->applyTo : To::Item;
    bool applies = false;
    if (to == To::Character) {
      applies = dmg.Owner.get() == bearer;
    } else if (to == To::Item) {
      applies = ApplyDebuffOnHitStatMod::IsHitOfWeapon(dmg, sourceItem.get());
    }
    if (applies) ApplyDebuffOnHitStatMod::ApplyTo(this, *bearer);
  });
}

void GainBuffOnHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
