// The hero's hands: the setters, the equip rules by hand type, fighting by hand when the hands
// cannot, attacking with the right hand, the left hand or the fists, reach, and the shield.
#include <algorithm>

#include "actors/Hero.h"
#include "actors/SightstoneWeapon.h"
#include "engine/GameObject.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"

namespace glyphrun {

namespace {

using HandType = Weapon::HandType;

// Decides what the hero holds and how it fights with it. Equipping by hand type ends in the two
// hand setters, which keep owner, side and range in step and tell listeners, while the equipment
// lock is tested in the equip and unequip methods above them. Before an attack or a range
// question, enableHandToHand is worked out again from the hands, the stones left and, where given,
// the target, and it then selects fists or weapons. The setters themselves ignore the lock, so a
// caller that uses them directly changes the hands regardless.
bool HasWeaponTag(const Weapon& weapon, std::u16string_view tag) {
  return std::find(weapon.tags.begin(), weapon.tags.end(), tag) != weapon.tags.end();
}

void Activate(Weapon* weapon, bool active) {
  if (weapon) weapon->gameObject().SetActive(active);
}

// A weapon moved between hands starts its cycle again and shows the picture of that hand.
void Refresh(Weapon* weapon) {
  if (!weapon) return;
  weapon->Interrupt();
  weapon->UpdateSelectedSprite();
}

}  // namespace

// The leaving weapon hears of its removal and is announced while it still has its owner and still
// sits in the hand; only then is the owner cleared. The new weapon gets its side and owner before
// HandleEquipped, so that call can rely on both. Null just empties the hand.
void Hero::SetLeftHand(Weapon* weapon) {
  if (Weapon* leaving = leftHand_.get()) {
    leaving->HandleUnequipped();
    FireUnequippedWeapon(this, leaving);
    leaving->Owner.reset();
  }
  leftHand_ = engine::Handle<Weapon>(weapon);
  if (weapon) {
    weapon->IsOnRightHand = false;
    weapon->Owner = engine::Handle<Character>(this);
    weapon->HandleEquipped();
    FireEquippedWeapon(this, weapon);
  }
}

void Hero::SetRightHand(Weapon* weapon) {
  // The right hand reaches one column further; only these two lines change baseRange.
  if (Weapon* leaving = rightHand_.get()) {
    // Undoes the step made on entry: a weapon with baseRange 3 has 4 in the right hand and 3 again
    // after leaving. Writing rightHand_ without this setter would leave the range one off.
    leaving->baseRange = RunMath::Sub(leaving->baseRange, 1);
    leaving->HandleUnequipped();
    FireUnequippedWeapon(this, leaving);
    leaving->Owner.reset();
  }
  rightHand_ = engine::Handle<Weapon>(weapon);
  if (weapon) {
    weapon->IsOnRightHand = true;
    weapon->Owner = engine::Handle<Character>(this);
    weapon->baseRange = RunMath::Add(weapon->baseRange, 1);
    weapon->HandleEquipped();
    FireEquippedWeapon(this, weapon);
  }
}

// Switches the weapon's object off even when it is in neither hand, which serves a weapon held
// elsewhere, such as the faerie's. The hand setters do not touch the object's active state.
void Hero::Unequip(Weapon* weapon) {
  if (!canChangeEquipment) return;
  Activate(weapon, false);
  if (weapon && LeftHand() == weapon) {
    SetLeftHand(nullptr);
  } else if (weapon && RightHand() == weapon) {
    SetRightHand(nullptr);
  }
}

void Hero::UnequipIfDoublehanded() {
  // An unequip like the others: the lock holds it too, or the hands would empty under it.
  if (!canChangeEquipment) return;
  Weapon* right = RightHand();
  if (!right || right->handType != HandType::DoubleHanded) return;
  Unequip(right);
  SetLeftHand(nullptr);
  SetRightHand(nullptr);
}

// A weapon for either hand fills the right hand first, then the left, and after that the two take
// turns. From empty hands A goes right, B goes left, C replaces A on the right and D replaces B on
// the left. A weapon already held is left alone, so equipping it twice does not shift the turn.
void Hero::Equip(Weapon* weapon) {
  if (!canChangeEquipment || !weapon || IsEquipped(weapon)) return;
  Activate(weapon, true);
  // A double-handed weapon occupies only the right hand slot, so it must go first; otherwise a
  // left-hand weapon would settle beside it.
  UnequipIfDoublehanded();
  switch (weapon->handType) {
    case HandType::LeftOrRight:
      if (!RightHand()) {
        SetRightHand(weapon);
        nextEquipHandLeft = true;
      } else if (!LeftHand()) {
        SetLeftHand(weapon);
        nextEquipHandLeft = false;
      } else if (nextEquipHandLeft) {
        Unequip(LeftHand());
        SetLeftHand(weapon);
        nextEquipHandLeft = false;
      } else {
        Unequip(RightHand());
        SetRightHand(weapon);
        nextEquipHandLeft = true;
      }
      break;
    case HandType::LeftOnly:
      // Unequip comes before the setter because it also switches off the object of the weapon
      // being replaced.
      Unequip(LeftHand());
      SetLeftHand(weapon);
      break;
    case HandType::RightOnly:
      Unequip(RightHand());
      SetRightHand(weapon);
      break;
    case HandType::DoubleHanded:
      Unequip(LeftHand());
      Unequip(RightHand());
      SetLeftHand(nullptr);
      SetRightHand(weapon);
      break;
    case HandType::CannotEquip:
      break;
  }
  Refresh(weapon);
}

void Hero::EquipLeft(Weapon* weapon) {
  EquipInHand(weapon, true);
}

void Hero::EquipRight(Weapon* weapon) {
  EquipInHand(weapon, false);
}

void Hero::EquipInHand(Weapon* weapon, bool left) {
  auto hand = [this](bool inLeft) { return inLeft ? LeftHand() : RightHand(); };
  auto setHand = [this](bool inLeft, Weapon* w) { inLeft ? SetLeftHand(w) : SetRightHand(w); };
  if (!canChangeEquipment || !weapon || hand(left) == weapon) return;
  const HandType otherHandOnly = left ? HandType::RightOnly : HandType::LeftOnly;
  // A weapon that cannot go into the asked hand alone falls back to the ordinary rules, so asking
  // for the left hand with a right-only weapon puts it in the right.
  if (weapon->handType == otherHandOnly || weapon->handType == HandType::DoubleHanded) {
    Equip(weapon);
    return;
  }
  UnequipIfDoublehanded();
  // Taking the weapon out of the other hand first keeps it from being in both. This switches its
  // object off, and the activation near the end switches it on again.
  if (hand(!left) == weapon) Unequip(weapon);
  if (!hand(left)) {
    setHand(left, weapon);
  } else if (Weapon* current = hand(left); !hand(!left) && current->handType == HandType::LeftOrRight) {
    // The held weapon moves over to the free hand.
    setHand(left, nullptr);
    // The old hand must be cleared before this. Clearing resets the owner and, on the right, takes
    // back the extra range, so doing it afterwards would strip what the new hand has just set.
    setHand(!left, current);
    Refresh(current);
    setHand(left, weapon);
  } else {
    Unequip(current);
    setHand(left, weapon);
  }
  Activate(weapon, true);
  Refresh(weapon);
  // With both hands full, the next weapon for either hand replaces the right one.
  nextEquipHandLeft = false;
}

bool Hero::IsEquipped(const Weapon* weapon) const {
  return weapon && (LeftHand() == weapon || RightHand() == weapon);
}

// Asks whether the single best match for the text is in a hand; holding a lesser match gives
// false.
bool Hero::IsEquipped(std::u16string_view searchText) const {
  const Inventory* inventory = Inventory::singleton();
  return inventory && IsEquipped(inventory->FindBestWeapon(searchText, Inventory::TargetHand::LeftOrRight));
}

bool Hero::HasItemEquipped(std::u16string_view itemId) const {
  const Weapon* left = LeftHand();
  const Weapon* right = RightHand();
  return (left && left->id == itemId) || (right && right->id == itemId);
}

// The other hand must be empty, so the same item in both hands gives false.
bool Hero::OnlyHasItem(std::u16string_view itemId) const {
  const Weapon* left = LeftHand();
  const Weapon* right = RightHand();
  return (!left && right && right->id == itemId) || (!right && left && left->id == itemId);
}

// True only when the lone stone cannot attack this target, which sends the hero to its fists.
bool Hero::OnlyHasSightstone(const Character* target) const {
  if (!OnlyHasItem(u"sight_stone")) return false;
  const Weapon* held = LeftHand() ? LeftHand() : RightHand();
  const auto* stone = dynamic_cast<const SightstoneWeapon*>(held);
  return stone && !stone->CanAttack(target);
}

// ---- Fighting by hand.

void Hero::EvaluateHandToHand(const Character* target) {
  const bool emptyHands = !LeftHand() && !RightHand();
  const bool outOfStones =
      OnlyHasStones() && InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone) < 1;
  enableHandToHand = emptyHands || outOfStones || OnlyHasSightstone(target);
}

// With no target to ask about, a lone sight stone still counts as a usable weapon here.
void Hero::EvaluateHandToHand() {
  const bool emptyHands = !LeftHand() && !RightHand();
  const bool outOfStones =
      OnlyHasStones() && InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone) < 1;
  enableHandToHand = emptyHands || outOfStones;
}

void Hero::TryToAttack(Character* target) {
  EvaluateHandToHand(target);
  if (enableHandToHand) {
    Weapon* punch = punchWeapon.get();
    Weapon* kick = kickWeapon.get();
    // Both fists must be ready although only one strikes, so punch and kick never overlap. The
    // punch's reach stands for both.
    if (!punch || !kick || !punch->IsReady() || !kick->IsReady() || !punch->IsTargetWithinRange(target))
      return;
    (nextHandToHandIsKick ? kick : punch)->Attack(target, true);
    nextHandToHandIsKick = !nextHandToHandIsKick;
    SetState(State::Attacking);
    return;
  }
  // Each hand is tested on its own, right before left, so both may attack in the same call.
  for (Weapon* hand : {RightHand(), LeftHand()}) {
    if (!hand || !hand->IsReady() || !hand->CanAttack(target) || !hand->IsTargetWithinRange(target)) continue;
    hand->Attack(target, true);
    // A shot predicted to kill leaves the hero free to walk on.
    if (target && !target->willProbablyDie) SetState(State::Attacking);
  }
}

// Only weapons able to attack the target count: ranges 6 and 2 give 6, but 2 if the first cannot
// attack it. Asking also refreshes enableHandToHand, so this is no plain read.
int32_t Hero::ComputeMaxWeaponRange(const Character* target) {
  EvaluateHandToHand(target);
  if (enableHandToHand) return punchWeapon ? punchWeapon->baseRange : 1;
  const Weapon* right = RightHand();
  const Weapon* left = LeftHand();
  const bool rightCan = right && right->CanAttack(target);
  const bool leftCan = left && left->CanAttack(target);
  if (rightCan && leftCan) return std::max(right->range, left->range);
  if (rightCan) return right->range;
  if (leftCan) return left->range;
  return 1;
}

// The same choice with the shorter reach: ranges 6 and 2 give 2 when both weapons can attack.
int32_t Hero::ComputeMinWeaponRange(const Character* target) {
  EvaluateHandToHand(target);
  if (enableHandToHand) return punchWeapon ? punchWeapon->baseRange : 1;
  const Weapon* right = RightHand();
  const Weapon* left = LeftHand();
  const bool rightCan = right && right->CanAttack(target);
  const bool leftCan = left && left->CanAttack(target);
  if (rightCan && leftCan) return std::min(right->range, left->range);
  if (rightCan) return right->range;
  if (leftCan) return left->range;
  return 1;
}

// Without a target each held weapon counts, whatever it is able to attack.
int32_t Hero::ComputeMaxWeaponRange() {
  EvaluateHandToHand();
  if (enableHandToHand) return punchWeapon ? punchWeapon->baseRange : 1;
  const Weapon* right = RightHand();
  const Weapon* left = LeftHand();
  if (right && left) return std::max(right->range, left->range);
  if (right) return right->range;
  if (left) return left->range;
  return 0;
}

int32_t Hero::ComputeMinWeaponRange() {
  EvaluateHandToHand();
  if (enableHandToHand) return punchWeapon ? punchWeapon->baseRange : 1;
  const Weapon* right = RightHand();
  const Weapon* left = LeftHand();
  if (right && left) return std::min(right->range, left->range);
  if (right) return right->range;
  if (left) return left->range;
  return 0;
}

// Breaks off fists and hands alike and clears enableHandToHand until it is next evaluated.
void Hero::CancelAttack() {
  enableHandToHand = false;
  if (Weapon* w = punchWeapon.get()) w->SetState(Weapon::State::Waiting);
  if (Weapon* w = kickWeapon.get()) w->SetState(Weapon::State::Waiting);
  if (Weapon* w = LeftHand()) w->Interrupt();
  if (Weapon* w = RightHand()) w->Interrupt();
}

// Unlike CancelAttack, this includes the faerie's weapon and leaves the fists and enableHandToHand
// as they are.
void Hero::StopAttacking() {
  if (Weapon* w = LeftHand()) w->SetState(Weapon::State::Waiting);
  if (Weapon* w = RightHand()) w->SetState(Weapon::State::Waiting);
  if (Weapon* w = faerie ? faerie->weapon.get() : nullptr) w->SetState(Weapon::State::Waiting);
}

bool Hero::HasDefenceAgainstDamageType(const TagList& damageTags) const {
  const Weapon* shield = nullptr;
  // The right hand is looked at first, and a shield there decides alone: a second shield in the
  // left hand adds nothing.
  if (const Weapon* right = RightHand(); right && HasWeaponTag(*right, u"shield")) {
    shield = right;
  } else if (const Weapon* left = LeftHand(); left && HasWeaponTag(*left, u"shield")) {
    shield = left;
  }
  if (!shield || damageTags.empty()) return false;
  // One shared kind is enough: damage tagged pierce and slash is met by a shield tagged slash.
  // Damage with none of the three kinds gets no defence.
  for (std::u16string_view kind : {u"pierce", u"blunt", u"slash"}) {
    if (damageTags.Contains(kind) && HasWeaponTag(*shield, kind)) return true;
  }
  return false;
}

}  // namespace glyphrun
