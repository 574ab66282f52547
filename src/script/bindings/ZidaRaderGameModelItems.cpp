// The game model's queries about items, loadouts, summons, the screen and camera, the pointer
// and random numbers, and the script storage of the calling script's group. None is cached.
#include <limits>

#include "abilities/AbilityClock.h"
#include "abilities/Potion.h"
#include "abilities/Summon.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Random.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "script/bindings/PlayAccess.h"
#include "script/expose/ScriptArgs.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/storage/RuneweaveStorage.h"
#include "script/types/RuneweaveArray.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {

using namespace ScriptArgs;
using namespace PlayAccess;
using Runeweave::Value;

namespace {

// Null means no hero or nothing in that hand; the getters below test for it and return their own
// empty value.
Weapon* Hand(bool left) {
  const Hero* hero = TheHero();
  if (!hero) return nullptr;
  return left ? hero->LeftHand() : hero->RightHand();
}
// Returns a reference, so callers get no null to test, unlike with Hand. A missing renderer is
// left to CheckedCast, as a missing level is in Camera.
const AsciiRenderProcedural& Grid() {
  const GameStates* states = States();
  return *engine::CheckedCast<AsciiRenderProcedural>(states ? states->asciiRenderer.get() : nullptr);
}
const GameCamera& Camera() {
  return engine::CheckedCast<Level>(TheLevel())->gameCamera();
}

std::u16string SearchDescription(bool left) {
  Weapon* weapon = Hand(left);
  if (!weapon) return {};
  // The descriptions must be refreshed before the field is read. Without an inventory the weapon's
  // text is returned as it stands.
  if (Inventory* inventory = Inventory::singleton()) inventory->CacheWeaponDescriptions();
  return weapon->cachedSearchDescription;
}

}  // namespace

// --- items --------------------------------------------------------------------------------------

Value ZidaRaderGameModel::ItemCanActivate(Args& args, Ctx& /*ctx*/) {
  if (!args.empty() && !args[0].IsString()) Fail(u"Invalid parameters for item.CanActivate function");
  // Asked before the arguments matter, so a disabled state answers false for every id. Called
  // without an id, the function reports only on this general state.
  if (AbilityActivationHUD::IsDisabledState()) return Value(false);
  if (args.empty()) return Value(true);
  const std::u16string& id = args[0].AsString();
  const GameStates* states = States();
  const AbilityActivationHUD* hud = states ? states->abilityActivationHUD.get() : nullptr;
  if (!hud || !hud->IsAbilityEnabled(id)) return Value(false);
  // An ability without a clock, or with an empty one, counts as ready. Otherwise the clock must
  // have run out: with a duration of 90, an elapsed time of 60 gives false and 90 gives true.
  if (AbilityClock::HasClockForAbility(id)) {
    const AbilityClock* clock = AbilityClock::GetClockForAbility(id).get();
    return Value(!clock || clock->elapsed >= clock->duration);
  }
  return Value(true);
}

Value ZidaRaderGameModel::ItemGetCooldown(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 1 || !IsString(args, 0)) Fail(u"Invalid parameters for item.GetCooldown function");
  const AbilityClock* clock = AbilityClock::HasClockForAbility(args[0].AsString())
                                  ? AbilityClock::GetClockForAbility(args[0].AsString()).get()
                                  : nullptr;
  // Gives the time left, so a duration of 90 with 60 elapsed returns 30. An ability without a
  // clock returns -1.
  return Value(clock ? RunMath::Sub(clock->duration, clock->elapsed) : -1);
}

Value ZidaRaderGameModel::ItemGetCount(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 1 || !IsString(args, 0)) Fail(u"Invalid parameters for item.GetCount function");
  const Inventory* inventory = Inventory::singleton();
  if (!inventory) return Value(0);
  const std::u16string& text = args[0].AsString();
  // An exact id is tried first; only then is the text used to search for the best weapon for
  // either hand. The order matters, because an id that matches must not be replaced by a search
  // result.
  const Item* item = inventory->GetFirstItemWithId(text);
  if (!item) item = inventory->FindBestWeapon(text, Inventory::TargetHand::LeftOrRight);
  if (!item) return Value(0);
  // A lost item keeps its number in a separate field, so reading count alone would give the wrong
  // figure for it.
  return Value(item->isLost ? item->lostCount : item->count);
}

Value ZidaRaderGameModel::ItemGetTreasureCount(Args& /*args*/, Ctx& /*ctx*/) {
  const Inventory* inventory = Inventory::singleton();
  return Value(inventory ? static_cast<int32_t>(inventory->treasures.size()) : 0);
}

Value ZidaRaderGameModel::ItemGetTreasureLimit(Args& /*args*/, Ctx& /*ctx*/) {
  const Inventory* inventory = Inventory::singleton();
  return Value(inventory ? inventory->GetTreasurePickupLimit() : 0);
}

// Joins up to three parts. The translated name is added after the original when the language is
// not EN, and " auto" comes last, so a script can look for the original name in any language. No
// potion gives an empty string.
std::u16string ZidaRaderGameModel::ItemGetPotion() {
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  if (!potion) return {};
  std::u16string text = potion->displayName;
  if (Te::id != u"EN") text += u" " + Te::xt(potion->displayName);
  if (potion->autoRefill) text += u" auto";
  return text;
}

std::u16string ZidaRaderGameModel::ItemGetLeft() {
  return SearchDescription(true);
}
std::u16string ZidaRaderGameModel::ItemGetRight() {
  return SearchDescription(false);
}
std::u16string ZidaRaderGameModel::ItemGetLeftId() {
  const Weapon* w = Hand(true);
  // The text getters return an empty string when the hand or the hero is missing, while the number
  // getters below return -1.
  return w ? w->GetGroupId() : std::u16string();
}
std::u16string ZidaRaderGameModel::ItemGetRightId() {
  const Weapon* w = Hand(false);
  return w ? w->GetGroupId() : std::u16string();
}
int32_t ZidaRaderGameModel::ItemGetLeftState() {
  const Weapon* w = Hand(true);
  // The state goes out as the enum's number, so reordering that enum changes what scripts see. The
  // -1 keeps an empty hand apart from a state numbered 0.
  return w ? static_cast<int32_t>(w->CurrentState()) : -1;
}
int32_t ZidaRaderGameModel::ItemGetRightState() {
  const Weapon* w = Hand(false);
  return w ? static_cast<int32_t>(w->CurrentState()) : -1;
}
int32_t ZidaRaderGameModel::ItemGetLeftTime() {
  const Weapon* w = Hand(true);
  return w ? w->StateElapsedTics() : -1;
}
int32_t ZidaRaderGameModel::ItemGetRightTime() {
  const Weapon* w = Hand(false);
  return w ? w->StateElapsedTics() : -1;
}
int32_t ZidaRaderGameModel::ItemGetLeftGP() {
  const Weapon* w = Hand(true);
  return w ? w->ComputeGearPoints() : -1;
}
int32_t ZidaRaderGameModel::ItemGetRightGP() {
  const Weapon* w = Hand(false);
  return w ? w->ComputeGearPoints() : -1;
}

namespace {

// Shared by both sides; the caller passes its own message so that the error names the function the
// script called.
Value LoadoutHand(const Runeweave::ValueList& args, bool left, std::u16string_view message) {
  if (args.size() != 1 || !IsInt(args, 0)) Fail(message);
  const UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton();
  const UtilityBeltKeyShortcuts::Loadout* loadout = belt ? belt->GetLoadout(args[0].AsInt()) : nullptr;
  // The invalid flag is kept for each hand, so one side can come back empty while the other still
  // returns its item.
  if (!loadout || (left ? loadout->leftItemInvalid : loadout->rightItemInvalid)) return Value(u"");
  return Value(left ? loadout->leftHand : loadout->rightHand);
}

}  // namespace

Value ZidaRaderGameModel::LoadoutGetLeft(Args& args, Ctx& /*ctx*/) {
  return LoadoutHand(args, true, u"Invalid parameters for loadout.GetL function");
}
Value ZidaRaderGameModel::LoadoutGetRight(Args& args, Ctx& /*ctx*/) {
  return LoadoutHand(args, false, u"Invalid parameters for loadout.GetR function");
}

// --- summons ------------------------------------------------------------------------------------

namespace {

// The summon at the last argument's index when it is an int, else the first.
Summon* SummonFrom(const Runeweave::ValueList& args) {
  const Level* level = TheLevel();
  if (!level || level->summons.empty()) return nullptr;
  // The index is read from the end so that it can follow other arguments, as in GetVar's name and
  // index. An index out of range gives null, not the first summon: with two summons, 2 or -1 finds
  // nothing. A last argument that is not an int, such as a name alone, selects the first.
  if (!args.empty() && args.back().IsInt()) {
    const int32_t i = args.back().AsInt();
    return i >= 0 && static_cast<size_t>(i) < level->summons.size()
               ? level->summons[static_cast<size_t>(i)].get()
               : nullptr;
  }
  return level->summons.front().get();
}

}  // namespace

int32_t ZidaRaderGameModel::SummonGetCount() {
  const Level* level = TheLevel();
  return level ? static_cast<int32_t>(level->summons.size()) : 0;
}

Value ZidaRaderGameModel::SummonGetId(Args& args, Ctx& /*ctx*/) {
  const Summon* summon = SummonFrom(args);
  // An empty Value tells the script that there is no summon; the numeric getters below use -1 for
  // that.
  return summon ? Value(summon->id) : Value();
}

Value ZidaRaderGameModel::SummonGetName(Args& args, Ctx& /*ctx*/) {
  const Summon* summon = SummonFrom(args);
  return summon ? Value(Te::xt(summon->displayName)) : Value();
}

Value ZidaRaderGameModel::SummonGetVar(Args& args, Ctx& /*ctx*/) {
  const Summon* summon = SummonFrom(args);
  // The summon is checked before the arguments, so a call with a wrong name type fails only when a
  // summon exists. The name is the first argument even when an index follows it.
  if (!summon) return Value();
  if (!IsString(args, 0)) Fail(u"Invalid parameters for summon.GetVar function");
  return summon->GetCustomProperty(args[0].AsString());
}

Value ZidaRaderGameModel::SummonGetState(Args& args, Ctx& /*ctx*/) {
  const Summon* summon = SummonFrom(args);
  return Value(summon ? summon->GetStateNumericRepresentation() : -1);
}

Value ZidaRaderGameModel::SummonGetTime(Args& args, Ctx& /*ctx*/) {
  const Summon* summon = SummonFrom(args);
  return Value(summon ? summon->GetStateTimeRepresentation() : -1);
}

// --- screen and camera ------------------------------------------------------------------------

int32_t ZidaRaderGameModel::GetScreenIndex() {
  const Level* level = TheLevel();
  // Returns 0 both for the first section and for a quest without sections, so a script cannot tell
  // the two apart from this value.
  return level && level->questData && Level::HasSections(*level->questData) ? level->sectionIndex() : 0;
}

int32_t ZidaRaderGameModel::GetScreenPosX() {
  return Camera().PositionX;
}
int32_t ZidaRaderGameModel::GetScreenWidth() {
  return Grid().width;
}
int32_t ZidaRaderGameModel::GetScreenHeight() {
  return Grid().height;
}

Value ZidaRaderGameModel::FromScreenToWorldX(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for screen.ToWorldX function");
  // The camera's position corresponds to the middle of the grid, hence the half width. With the
  // camera at 100 and a width of 80, screen column 50 is world 100 + 50 - 40 = 110.
  return Value(RunMath::Sub(RunMath::Add(Camera().PositionX, args[0].AsInt()), Grid().width / 2));
}
Value ZidaRaderGameModel::FromScreenToWorldZ(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for screen.ToWorldZ function");
  // Same rule as for X, with the camera's Z and half the grid's height.
  return Value(RunMath::Sub(RunMath::Add(Camera().PositionZ, args[0].AsInt()), Grid().height / 2));
}
Value ZidaRaderGameModel::FromWorldToScreenX(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for screen.FromWorldX function");
  // The inverse of FromScreenToWorldX: 40 + 110 - 100 gives back column 50. Both must halve the
  // width in the same way, or a round trip would be off by one on odd widths.
  return Value(RunMath::Sub(RunMath::Add(Grid().width / 2, args[0].AsInt()), Camera().PositionX));
}
Value ZidaRaderGameModel::FromWorldToScreenZ(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for screen.FromWorldZ function");
  return Value(RunMath::Sub(RunMath::Add(Grid().height / 2, args[0].AsInt()), Camera().PositionZ));
}

namespace {

// Glides the camera to the section `delta` away from the current one.
void GlideToSection(int32_t delta) {
  Level* level = TheLevel();
  // Quests without sections have no screens to move between, so the request is ignored without an
  // error.
  if (!level || !level->questData || !Level::HasSections(*level->questData)) return;
  GameCamera& camera = level->gameCamera();
  // The target comes from the level's section index, not from where the camera is now, so repeated
  // calls aim at the same column until that index changes. From section 2 with a delta of 1 it is
  // 3 * X_PER_SECTION. Widening comes before the addition and the product.
  const int64_t column = int64_t{Level::X_PER_SECTION} * (int64_t{level->sectionIndex()} + delta);
  // Y and Z are passed back unchanged, so the glide moves only sideways.
  camera.SetupLerpToPos(static_cast<float>(column), static_cast<float>(camera.PositionY),
                        static_cast<float>(camera.PositionZ), 0.11f);
}

}  // namespace

Value ZidaRaderGameModel::MoveCameraToNextScreen(Args& /*args*/, Ctx& /*ctx*/) {
  GlideToSection(1);
  return Value();
}
Value ZidaRaderGameModel::MoveCameraToPreviousScreen(Args& /*args*/, Ctx& /*ctx*/) {
  GlideToSection(-1);
  return Value();
}
Value ZidaRaderGameModel::ResetCameraScreenOffset(Args& /*args*/, Ctx& /*ctx*/) {
  // A delta of 0 aims at the current section's own column, which undoes a move made by the two
  // functions above.
  GlideToSection(0);
  return Value();
}

int32_t ZidaRaderGameModel::GetRandom() {
  return engine::EngineRandom::Shared().Range(0, 9999);
}

int32_t ZidaRaderGameModel::GetCursorX() {
  // The position is read without asking whether the pointer is hidden, unlike in ApplyPostEffect,
  // which does ask.
  return engine::CheckedCast<AsciiMouse>(AsciiMouse::singleton)->x;
}
int32_t ZidaRaderGameModel::GetCursorY() {
  return engine::CheckedCast<AsciiMouse>(AsciiMouse::singleton)->y;
}

// --- script storage -----------------------------------------------------------------------------

Runeweave::RuneweaveStorage& ZidaRaderGameModel::CheckedStorage() {
  // Turns missing storage into a script error instead of a null dereference. The callers reach it
  // after their own checks, so a bad argument is reported first.
  if (!storage_) Fail(u"Script storage is not available.");
  return *storage_;
}

namespace {

std::u16string KeyOf(const Runeweave::ValueList& args) {
  // A missing or non-string key becomes an empty string, so the callers need only one test for
  // both a wrong type and an empty key.
  return IsString(args, 0) ? args[0].AsString() : std::u16string();
}

}  // namespace

Value ZidaRaderGameModel::StorageGet(Args& args, Ctx& ctx) {
  if (args.size() != 1 && args.size() != 2) Fail(u"Invalid number of parameters for storage.Get");
  // The group is the calling script's name, not an argument, so a script cannot name another group
  // here. An empty name is refused together with an empty key.
  const std::u16string group = ctx.ScriptName();
  const std::u16string key = KeyOf(args);
  if (group.empty() || key.empty()) Fail(u"Null key for storage.Get");
  // The optional second argument is handed to the storage as the default; without it an empty
  // Value is passed.
  return CheckedStorage().Get(group, key, args.size() == 2 ? args[1] : Value());
}

Value ZidaRaderGameModel::StorageSet(Args& args, Ctx& ctx) {
  if (args.size() != 2) Fail(u"Invalid number of parameters for storage.Set");
  const std::u16string group = ctx.ScriptName();
  const std::u16string key = KeyOf(args);
  if (group.empty() || key.empty()) Fail(u"Null key for storage.Set");
  // The value goes on without a type check here; only the key and the number of arguments are
  // tested.
  CheckedStorage().Set(group, key, args[1]);
  return Value();
}

Value ZidaRaderGameModel::StorageExists(Args& args, Ctx& ctx) {
  if (args.size() != 1) Fail(u"Invalid number of parameters for storage.Exists");
  const std::u16string group = ctx.ScriptName();
  const std::u16string key = KeyOf(args);
  if (group.empty() || key.empty()) Fail(u"Null key for storage.Exists");
  return Value(CheckedStorage().Exists(group, key));
}

Value ZidaRaderGameModel::StorageDelete(Args& args, Ctx& ctx) {
  if (args.size() != 1) Fail(u"Invalid number of parameters for storage.Delete");
  const std::u16string group = ctx.ScriptName();
  const std::u16string key = KeyOf(args);
  if (group.empty() || key.empty()) Fail(u"Null key for storage.Delete");
  CheckedStorage().Delete(group, key);
  return Value();
}

// An empty key is refused here too, with its own message.
Value ZidaRaderGameModel::StorageIncr(Args& args, Ctx& ctx) {
  if (args.size() != 1 && args.size() != 2) Fail(u"Invalid number of parameters for storage.Incr");
  // Only an amount that was actually given is checked, and this happens before the key is looked
  // at, so a call with both wrong reports the amount.
  if (args.size() == 2 && !args[1].IsInt()) Fail(u"storage.Incr amount must be an integer");
  const std::u16string group = ctx.ScriptName();
  const std::u16string key = KeyOf(args);
  if (group.empty() || key.empty()) Fail(u"Null key for storage.Incr");
  // The step is 1 when no amount is given. What Increment returns goes back to the script, which
  // saves it a separate Get.
  return Value(CheckedStorage().Increment(group, key, args.size() == 2 ? args[1].AsInt() : 1));
}

Value ZidaRaderGameModel::StorageKeys(Args& /*args*/, Ctx& ctx) {
  const std::u16string group = ctx.ScriptName();
  // There is no key to test here, so only the script's name can be missing.
  if (group.empty()) Fail(u"Null context for storage.Keys");
  const std::vector<std::u16string> keys = CheckedStorage().Keys(group);
  // The names are put into a new array, so a script that changes the array does not change the
  // storage.
  auto array = Runeweave::MakeRef<Runeweave::RuneweaveArray>(keys.size());
  for (const std::u16string& key : keys) array->Add(Value(key));
  return Value(array);
}

}  // namespace glyphrun
