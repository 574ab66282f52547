// Finding a weapon for a search text and a hand.
#include "actors/Weapon.h"
#include "items/Inventory.h"
#include "script/InvariantCase.h"

namespace glyphrun {

namespace {

// A two-handed weapon fits only "either"; one without a hand of its own fits any hand.
bool FitsHand(const Weapon& weapon, Inventory::TargetHand hand) {
  using H = Weapon::HandType;
  using T = Inventory::TargetHand;
  switch (weapon.handType) {
    case H::LeftOrRight:
      return true;
    case H::LeftOnly:
      return hand != T::RightOnly;
    case H::RightOnly:
      return hand != T::LeftOnly;
    case H::DoubleHanded:
      return hand == T::LeftOrRight;
    case H::CannotEquip:
      break;
  }
  return false;
}

}  // namespace

Weapon* Inventory::FindBestWeapon(std::u16string_view criteria, TargetHand targetHand) const {
  const std::u16string wanted = Runeweave::ToLowerInvariant(criteria);
  for (const engine::Handle<Weapon>& handle : weapons) {
    Weapon* weapon = handle.get();
    if (weapon && FitsHand(*weapon, targetHand) && Runeweave::ToLowerInvariant(weapon->id) == wanted)
      return weapon;
  }
  return nullptr;
}

}  // namespace glyphrun
