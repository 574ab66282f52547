// What scripts do with the hero: its pace, hands and equipment, a directed walk with a callback
// on arrival, stopping and resuming its automatic play, the inventory's items and resources,
// attacks and the sight stone.
#include <string>

#include "actors/Faerie.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/ScriptedWalk.h"
#include "actors/Weapon.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::InvocationContext;
using Runeweave::Value;
using Runeweave::ValueList;

namespace {

// Exposes the hero to scripts: each function checks its arguments, turns script values into
// weapons, items or characters, and passes the work to the hero, its controllers or the inventory.
// Wrong objects and missing required arguments mostly fail the statement, while a search without a
// match leaves the hero unchanged. Giving none as a weapon empties the hands past the equipment
// lock, whereas equipping a weapon obeys it. A directed walk keeps at most one script callback,
// held with its parameters and its subscription until arrival, a new destination or a clear.
constexpr int32_t TICS_PER_SECOND = 30;

// An argument that should be a text; any other value passes on as none (here: empty).
std::u16string_view TextOrNone(const ValueList& args, std::size_t i) {
  return ScriptArgs::IsString(args, i) ? args[i].AsString() : std::u16string_view();
}

// Null covers both a value that is no scriptable object and an object without that component, so
// callers report the two alike.
template <class T>
T* Behind(const Value& v) {
  RWScriptableObject* scriptable = RWScriptableObject::From(v);
  return scriptable ? scriptable->GetComponent<T>() : nullptr;
}

// An empty hand or a missing item reaches the script as none.
Value ItemValue(Item* item) {
  return item ? item->rwObject() : Value();
}

// The both flag wins, so left matters only when it is false.
Inventory::TargetHand TargetOf(bool both, bool left) {
  if (both) return Inventory::TargetHand::LeftOrRight;
  return left ? Inventory::TargetHand::LeftOnly : Inventory::TargetHand::RightOnly;
}

Weapon* BestWeapon(std::u16string_view searchText, Inventory::TargetHand hand) {
  const Inventory* inventory = Inventory::singleton();
  return inventory ? inventory->FindBestWeapon(searchText, hand) : nullptr;
}

}  // namespace

// ---- Pace and hands.

Value Hero::GetTicsPerMove() {
  // Derived by whole division: 4 moves a second give 30 / 4 = 7 tics. Without an automatic
  // controller, or at 0 moves, the answer is 0.
  const HeroAI* ai = AI();
  const int32_t moves = ai ? ai->baseMovesPerSecondX : 0;
  return Value(moves == 0 ? 0 : TICS_PER_SECOND / moves);
}

// The automatic controller stores moves per second, so a value may read back changed: 8 tics
// become 30 / 8 = 3 moves, which read as 10 tics. Above 30 tics the division gives 0 moves. The
// cinematic controller keeps the exact number. Zero is handled apart to avoid dividing by it.
void Hero::SetTicsPerMove(const Value& v) {
  const int32_t tics = UiValues::Int(v);
  if (HeroAI* ai = AI()) ai->baseMovesPerSecondX = tics == 0 ? 0 : TICS_PER_SECOND / tics;
  if (HeroCinematicController* cinematic = CinematicController()) cinematic->ticsPerMoveH = tics;
}

Value Hero::GetLeftHandValue() {
  return ItemValue(LeftHand());
}
Value Hero::GetRightHandValue() {
  return ItemValue(RightHand());
}

// None empties the hand past the equipment lock; a weapon object or a search text equips.
void Hero::SetLeftHandValue(const Value& v) {
  if (v.IsNull()) {
    SetLeftHand(nullptr);
  } else if (v.IsObject()) {
    Weapon* weapon = Behind<Weapon>(v);
    if (!weapon) ScriptArgs::Fail(u"The object assigned to leftHand is not a weapon.");
    EquipLeft(weapon);
  } else if (v.IsString()) {
    // A text without a match leaves the hand as it is, and values of other kinds are ignored.
    if (Weapon* weapon = BestWeapon(v.AsString(), Inventory::TargetHand::LeftOnly)) EquipLeft(weapon);
  }
}

// Follows the same rules as the left hand, with the search limited to weapons the right hand can
// take.
void Hero::SetRightHandValue(const Value& v) {
  if (v.IsNull()) {
    SetRightHand(nullptr);
  } else if (v.IsObject()) {
    Weapon* weapon = Behind<Weapon>(v);
    if (!weapon) ScriptArgs::Fail(u"The object assigned to rightHand is not a weapon.");
    EquipRight(weapon);
  } else if (v.IsString()) {
    if (Weapon* weapon = BestWeapon(v.AsString(), Inventory::TargetHand::RightOnly)) EquipRight(weapon);
  }
}

// ---- The directed walk.

void Hero::DropScriptCallback() {
  // Ends the subscription and forgets callback and parameters together, so a later arrival cannot
  // run a callback that belonged to an earlier destination.
  if (HeroCinematicController* cinematic = CinematicController())
    cinematic->OnDestinationReached.Unsubscribe(scriptArrival_);
  scriptArrival_ = {};
  destinationReachedCallbackMethod = {};
  destinationReachedCallbackParameters.reset();
}

void Hero::OnScriptDestinationReached() {
  // The subscription ends before the callback runs, which makes it fire once. It also lets the
  // callback set a new destination: unsubscribing afterwards would remove the subscription that
  // the new walk had just made.
  if (HeroCinematicController* cinematic = CinematicController())
    cinematic->OnDestinationReached.Unsubscribe(scriptArrival_);
  scriptArrival_ = {};
  ScriptedWalk::Arrive(destinationReachedCallbackMethod, destinationReachedCallbackParameters);
}

// A third argument that is no function gives no callback; a fourth must be an array.
Value Hero::SetDestinationFn(ValueList& args, InvocationContext& ctx) {
  // The earlier callback goes first, even if the arguments then turn out to be bad.
  DropScriptCallback();
  const auto [x, z] = ScriptedWalk::Cell(args);
  ScriptCallback callback = args.size() >= 3 ? ScriptCallback(args[2], ctx) : ScriptCallback();
  // Read before the walk begins, so a bad fourth argument fails the statement without sending the
  // hero anywhere.
  ScriptedWalk::Parameters parameters = ScriptedWalk::CallbackParameters(args);
  SetMoveDestination(x, z, LookDirection::None);
  // The walk itself is already under way; without a function there is just nothing to call on
  // arrival.
  if (!callback) return Value();
  destinationReachedCallbackMethod = std::move(callback);
  destinationReachedCallbackParameters = std::move(parameters);
  if (HeroCinematicController* cinematic = CinematicController()) {
    // The returned subscription is kept because both ways of ending the callback need it to
    // unsubscribe.
    scriptArrival_ = cinematic->OnDestinationReached.Subscribe(this, [this] { OnScriptDestinationReached(); });
  }
  return Value();
}

// Gives play back to the automatic controller; the cinematic one is left as it is.
Value Hero::ClearDestinationFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  DropScriptCallback();
  if (HeroAI* ai = AI()) ai->SetEnabled(true);
  return Value();
}

Value Hero::StopFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  // Restoring comes first and disabling last, so the automatic controller ends up off whatever the
  // restoring did to it.
  RestoreAI();
  if (HeroAI* ai = AI()) ai->SetEnabled(false);
  return Value();
}

Value Hero::ResumeFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  // The same restoring as in Stop, without switching the automatic controller off afterwards.
  RestoreAI();
  return Value();
}

// ---- Items.

Value Hero::HasItemFn(ValueList& args, InvocationContext& /*ctx*/) {
  return Value(Inventory::HasItemById(TextOrNone(args, 0)));
}

Value Hero::HasItemByGroupIdFn(ValueList& args, InvocationContext& /*ctx*/) {
  const Inventory* inventory = Inventory::singleton();
  return Value(inventory && inventory->HasItemByGroupId(TextOrNone(args, 0)));
}

// A group the inventory does not hold fails the statement rather than giving nothing.
Value Hero::GetItemByGroupIdFn(ValueList& args, InvocationContext& /*ctx*/) {
  const std::u16string_view group = TextOrNone(args, 0);
  const Inventory* inventory = Inventory::singleton();
  // The line after this uses the inventory without a null test, so it depends on Fail not
  // returning.
  if (!inventory || !inventory->HasItemByGroupId(group))
    ScriptArgs::Fail(u"Inventory does not contain item " + std::u16string(group));
  return ItemValue(inventory->GetItem(group));
}

Value Hero::GetItemCountByGroupIdFn(ValueList& args, InvocationContext& /*ctx*/) {
  const Inventory* inventory = Inventory::singleton();
  // Gives the count of the one item found for the group; no inventory or no such item gives 0.
  const Item* item = inventory ? inventory->GetItem(TextOrNone(args, 0)) : nullptr;
  return Value(item ? item->count : 0);
}

Value Hero::RemoveItemFn(ValueList& args, InvocationContext& /*ctx*/) {
  if (args.empty()) ScriptArgs::Fail(u"RemoveItem requires at least 1 parameter");
  // A missing amount, or one that is no integer, means 1.
  const int32_t amount = ScriptArgs::IsInt(args, 1) ? args[1].AsInt() : 1;
  Inventory* inventory = Inventory::singleton();
  if (args[0].IsString()) {
    // Removing by id leaves the hands alone here; only the object form below also unequips.
    if (inventory) inventory->RemoveItemById(args[0].AsString(), amount);
  } else if (args[0].IsObject()) {
    Item* item = Behind<Item>(args[0]);
    if (!item) ScriptArgs::Fail(u"RemoveItem parameter 0 is not an item.");
    if (inventory) inventory->RemoveItem(item, amount);
    // Unequipped even with some of its count left.
    auto* weapon = dynamic_cast<Weapon*>(item);
    const Faerie* companion = faerie.get();
    // The faerie's weapon is in neither hand, so for it Unequip only switches the object off. The
    // equipment lock stops that too.
    if (weapon && (IsEquipped(weapon) || (companion && companion->weapon.get() == weapon))) Unequip(weapon);
  }
  // The result is true even when nothing was removed, so a script cannot use it as a test of
  // success.
  return Value(true);
}

Value Hero::IsEquippedFn(ValueList& args, InvocationContext& /*ctx*/) {
  return Value(IsEquipped(TextOrNone(args, 0)));
}

// Shared by the three equip functions. Hands chooses which hands none empties, which hand the text
// search is for and which equip method runs.
Value Hero::ScriptEquip(ValueList& args, Hands hands) {
  if (args.empty()) ScriptArgs::Fail(u"Equip requires a weapon item or description.");
  const Value& given = args[0];
  if (given.IsNull()) {
    // Both passes this test and the next, so it empties the two hands; Left passes only this one
    // and Right only the next.
    if (hands != Hands::Right) SetLeftHand(nullptr);
    if (hands != Hands::Left) SetRightHand(nullptr);
    return Value();
  }
  Weapon* weapon = nullptr;
  if (given.IsObject()) {
    weapon = Behind<Weapon>(given);
    if (!weapon) {
      ScriptArgs::Fail(hands == Hands::Left ? u"The object passed to EquipLeft is not a weapon."
                                            : u"The object passed to Equip is not a weapon.");
    }
  } else if (given.IsString()) {
    // A text without a match returns none quietly, whereas an object that is no weapon fails the
    // statement.
    weapon = BestWeapon(given.AsString(), TargetOf(hands == Hands::Both, hands == Hands::Left));
    if (!weapon) return Value();
  } else {
    return Value();
  }
  // The equipment lock may keep the hands as they are; the result is the weapon either way.
  switch (hands) {
    case Hands::Both:
      Equip(weapon);
      break;
    case Hands::Left:
      EquipLeft(weapon);
      break;
    case Hands::Right:
      EquipRight(weapon);
      break;
  }
  return weapon->rwObject();
}

Value Hero::EquipFn(ValueList& args, InvocationContext& /*ctx*/) {
  return ScriptEquip(args, Hands::Both);
}
Value Hero::EquipLeftFn(ValueList& args, InvocationContext& /*ctx*/) {
  return ScriptEquip(args, Hands::Left);
}
Value Hero::EquipRightFn(ValueList& args, InvocationContext& /*ctx*/) {
  return ScriptEquip(args, Hands::Right);
}

Value Hero::UnequipAllFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  // Goes straight to the setters, so the equipment lock does not hold the weapons.
  SetLeftHand(nullptr);
  SetRightHand(nullptr);
  return Value();
}

// ---- Attacks.

// An argument that stands for no character does nothing.
Value Hero::TryToAttackFn(ValueList& args, InvocationContext& /*ctx*/) {
  // The ordinary attack still applies its own tests, so a target out of reach or a weapon not
  // ready means no attack, and the script is not told.
  if (Character* target = args.empty() ? nullptr : Behind<Character>(args[0])) TryToAttack(target);
  return Value();
}

// The stone attacks at once: no readiness, ability or range test.
Value Hero::ActivateSightStoneFn(ValueList& args, InvocationContext& /*ctx*/) {
  if (args.empty()) ScriptArgs::Fail(u"ActivateSightStone expects a target character.");
  Weapon* stone = nullptr;
  // The left hand is looked at first, and with a stone in each hand only the left one attacks.
  if (Weapon* left = LeftHand(); left && left->id == u"sight_stone") {
    stone = left;
  } else if (Weapon* right = RightHand(); right && right->id == u"sight_stone") {
    stone = right;
  }
  // With no stone in hand, or an argument that stands for no character, nothing happens and the
  // statement still succeeds.
  Character* target = Behind<Character>(args[0]);
  if (stone && target) stone->Attack(target, true);
  return Value();
}

// ---- Resources.

Value Hero::GetResourceFn(ValueList& args, InvocationContext& /*ctx*/) {
  // The count must match exactly: an extra argument fails the statement as a missing one does.
  if (args.size() != 1) ScriptArgs::Fail(u"GetResource expects a resource.");
  const Data::Resource type = InventoryResources::ParseResource(TextOrNone(args, 0));
  return Value(static_cast<int32_t>(InventoryResources::singleton().GetResourceOfType(type)));
}

Value Hero::AddResourceFn(ValueList& args, InvocationContext& /*ctx*/) {
  if (args.size() != 2) ScriptArgs::Fail(u"AddResource expects a resource and an amount.");
  const Data::Resource type = InventoryResources::ParseResource(TextOrNone(args, 0));
  InventoryResources::singleton().AddResourceOfType(type, ScriptArgs::Int(args, 1));
  return Value();
}

Value Hero::RemoveResourceFn(ValueList& args, InvocationContext& /*ctx*/) {
  if (args.size() != 2) ScriptArgs::Fail(u"RemoveResource expects a resource and an amount.");
  const Data::Resource type = InventoryResources::ParseResource(TextOrNone(args, 0));
  InventoryResources::singleton().RemoveResourceOfType(type, ScriptArgs::Int(args, 1));
  return Value();
}

// Registers the names that scripts use, so renaming one breaks the scripts that call it. The base
// members are added first. Each of the three properties needs both a getter and a setter entry
// here to be readable and writable.
void Hero::CollectRuneweaveMembers(RuneweaveMembers& m) {
  Character::CollectRuneweaveMembers(m);
  m.AddFunction(u"SetDestination", this, &Hero::SetDestinationFn);
  m.AddFunction(u"ClearDestination", this, &Hero::ClearDestinationFn);
  m.AddFunction(u"Stop", this, &Hero::StopFn);
  m.AddFunction(u"Resume", this, &Hero::ResumeFn);
  m.AddFunction(u"HasItem", this, &Hero::HasItemFn);
  m.AddFunction(u"HasItemByGroupId", this, &Hero::HasItemByGroupIdFn);
  m.AddFunction(u"GetItemByGroupId", this, &Hero::GetItemByGroupIdFn);
  m.AddFunction(u"GetItemCountByGroupId", this, &Hero::GetItemCountByGroupIdFn);
  m.AddFunction(u"RemoveItem", this, &Hero::RemoveItemFn);
  m.AddFunction(u"IsEquipped", this, &Hero::IsEquippedFn);
  m.AddFunction(u"EquipRight", this, &Hero::EquipRightFn);
  m.AddFunction(u"EquipLeft", this, &Hero::EquipLeftFn);
  m.AddFunction(u"Equip", this, &Hero::EquipFn);
  m.AddFunction(u"UnequipAll", this, &Hero::UnequipAllFn);
  m.AddFunction(u"TryToAttack", this, &Hero::TryToAttackFn);
  m.AddFunction(u"GetResource", this, &Hero::GetResourceFn);
  m.AddFunction(u"AddResource", this, &Hero::AddResourceFn);
  m.AddFunction(u"RemoveResource", this, &Hero::RemoveResourceFn);
  m.AddFunction(u"ActivateSightStone", this, &Hero::ActivateSightStoneFn);
  m.AddGetter(u"ticsPerMove", this, &Hero::GetTicsPerMove);
  m.AddGetter(u"leftHand", this, &Hero::GetLeftHandValue);
  m.AddGetter(u"rightHand", this, &Hero::GetRightHandValue);
  m.AddSetter(u"ticsPerMove", this, &Hero::SetTicsPerMove);
  m.AddSetter(u"leftHand", this, &Hero::SetLeftHandValue);
  m.AddSetter(u"rightHand", this, &Hero::SetRightHandValue);
}

}  // namespace glyphrun
