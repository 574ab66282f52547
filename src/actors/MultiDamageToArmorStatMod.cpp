// Which hits count, and the armour formula shared with strength.
#include "actors/MultiDamageToArmorStatMod.h"

#include "actors/BuffStrengthStatMod.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "items/Item.h"

namespace glyphrun {

// Registers for the event after the base Init. The handler changes dmg.amount in place, before the
// hit is applied. End mirrors the order, dropping the listener before the base End.
void MultiDamageToArmorStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterGoingToTakeDamage,
         [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
}

void MultiDamageToArmorStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

// The event is raised for whichever character is struck, so the handler filters: the target must
// have armour above 0, and both the bullet and the source item must still exist.
void MultiDamageToArmorStatMod::HandleCharacterGoingToTakeDamage(Character* c, Damage& dmg) {
  const Bullet* bullet = dmg.bullet.get();
  const Item* source = sourceItem.get();
  if (!c || c->Armor <= 0 || !bullet || !source) return;
  const Character* bearer = character.get();
  // This path compares only the weapon and does not ask who fired.
  const bool ownWeapon = bullet->weapon() == source;
  // The shield's path accepts a bullet from whatever weapon, provided the bearer owns both the
  // damage and the bullet.
  const bool shield = abilityData && abilityData->id == ShieldAbilityId && bearer &&
                      dmg.Owner.get() == bearer && bullet->Owner.get() == bearer && bullet->weapon();
  if (!ownWeapon && !shield) return;
  // A stat of 0 or less leaves the amount untouched.
  const float m = ComputeStatForSourceItemLevelAndRarity();
  if (m > 0) dmg.amount = BuffStrengthStatMod::AmountAgainstArmor(c->Armor, dmg.amount, m);
}

}  // namespace glyphrun
