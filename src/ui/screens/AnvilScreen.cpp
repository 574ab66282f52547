// Moving the hero's equipment from an item to the one that replaces it.
#include "ui/screens/AnvilScreen.h"

#include "actors/ActorRun.h"
#include "actors/Faerie.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "items/Item.h"

namespace glyphrun {

// Hands an equipped weapon's place on to its replacement: the left hand wins over the right, and
// the faerie comes last.
void AnvilScreen::UnequipAndReequip(Item* oldItem, Item* newItem) {
  Hero* hero = ActorRun::TheHero();
  if (!oldItem || !newItem || !hero) return;
  auto* oldWeapon = dynamic_cast<Weapon*>(oldItem);
  Faerie* faerie = hero->faerie.get();
  // The places are noted before Unequip, since afterwards they need not show where the weapon was.
  const bool inLeft = oldWeapon && hero->LeftHand() == oldWeapon;
  const bool inRight = oldWeapon && hero->RightHand() == oldWeapon;
  const bool inFaerie = oldWeapon && faerie && faerie->weapon.get() == oldWeapon;
  if (!inLeft && !inRight && !inFaerie) return;
  hero->Unequip(oldWeapon);
  auto* newWeapon = dynamic_cast<Weapon*>(newItem);
  // The old weapon is already unequipped here, so a new item that is no weapon goes nowhere.
  if (!newWeapon) return;
  if (inLeft) {
    hero->EquipLeft(newWeapon);
  } else if (inRight) {
    hero->EquipRight(newWeapon);
  } else {
    faerie->weapon = engine::Handle<Weapon>(newWeapon);
  }
}

}  // namespace glyphrun
