// What scripts read and do with any actor: identity, position and offsets, look direction,
// hit points and armour, tags, child sprites and animations, damage, heals and debuffs.
#include <memory>
#include <optional>
#include <string>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/core/EnumNames.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiLineSprite.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/InvariantCase.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/UiValues.h"
#include "script/types/DataTypes.h"

namespace glyphrun {

using Runeweave::InvocationContext;
using Runeweave::Value;
using Runeweave::ValueList;

namespace {

std::u16string Quoted(std::u16string_view text) {
  return u"\"" + std::u16string(text) + u"\"";
}

// A name that must be a non-empty text.
std::u16string SpriteName(const ValueList& args, std::u16string_view error) {
  // The next line reads args[0], so this check relies on Fail not returning.
  if (!ScriptArgs::IsString(args, 0) || args[0].AsString().empty()) ScriptArgs::Fail(error);
  return std::u16string(args[0].AsString());
}

// The name is stored as UTF-8, the form FindChild compares. Nothing here stops two children from
// having the same name; FindChild then gives the first living one.
engine::GameObject& NewChild(engine::GameObject& parent, std::u16string_view name) {
  engine::GameObject* child = engine::World::Get().CreateGameObject(engine::Utf16ToUtf8(name));
  child->transform().SetParent(&parent.transform());
  return *child;
}

// The direct child of that name, or none.
engine::GameObject* FindChild(engine::GameObject& parent, std::u16string_view name) {
  const engine::Transform& here = parent.transform();
  const std::string wanted = engine::Utf16ToUtf8(name);
  for (int i = 0; i < here.childCount(); ++i) {
    engine::GameObject& child = here.GetChild(i).gameObject();
    // A destroyed child can still be listed under its parent, so it is passed over and a living
    // one of the same name can be found.
    if (child.alive() && child.name == wanted) return &child;
  }
  return nullptr;
}

// A name exactly, or with its first letter upper case and the rest lower case.
std::optional<Character::LookDirection> ParseLookDirection(std::u16string_view text) {
  // Texts shorter than two characters are refused before the split into first letter and rest.
  if (text.size() < 2) return std::nullopt;
  std::u16string capitalised = Runeweave::ToLowerInvariant(text);
  // "LEFT" and "lEft" both become "Left" and match that member.
  capitalised = Runeweave::ToUpperInvariant(capitalised.substr(0, 1)) + capitalised.substr(1);
  for (const auto& [member, name] : EnumNames<Character::LookDirection>::entries) {
    if (name == text || name == capitalised) return member;
  }
  return std::nullopt;
}

// The damage moves into shared ownership, so a script can keep the object and read it after the
// call has returned.
Value Wrap(Damage damage) {
  return Value(Runeweave::MakeRef<RWNativeObject<Damage>>(std::make_shared<Damage>(std::move(damage))));
}

}  // namespace

Value Character::GetIdValue() {
  return Value(id);
}
Value Character::GetNameValue() {
  return Value(displayName);
}
Value Character::GetPositionX() {
  return Value(PositionX);
}
void Character::SetPositionX(const Value& v) {
  PositionX = UiValues::Int(v);
}
// The depth row: scripts never reach the height.
Value Character::GetPositionY() {
  return Value(PositionZ);
}
// A script's positionY of 5 sets PositionZ to 5 and leaves PositionY as it is.
void Character::SetPositionY(const Value& v) {
  PositionZ = UiValues::Int(v);
}
Value Character::GetMouthOffsetX() {
  return Value(mouthOffsetX);
}
void Character::SetMouthOffsetX(const Value& v) {
  mouthOffsetX = UiValues::Int(v);
}
Value Character::GetMouthOffsetY() {
  return Value(mouthOffsetY);
}
void Character::SetMouthOffsetY(const Value& v) {
  mouthOffsetY = UiValues::Int(v);
}
Value Character::GetDialogOffsetX() {
  return Value(dialogOffsetX);
}
void Character::SetDialogOffsetX(const Value& v) {
  dialogOffsetX = UiValues::Int(v);
}
Value Character::GetDialogOffsetY() {
  return Value(dialogOffsetY);
}
void Character::SetDialogOffsetY(const Value& v) {
  dialogOffsetY = UiValues::Int(v);
}
Value Character::GetSortTiebreaker() {
  return Value(sortTiebreaker);
}
void Character::SetSortTiebreaker(const Value& v) {
  sortTiebreaker = UiValues::Int(v);
}
// Gives the member's name as text, which the setter accepts back unchanged.
Value Character::GetLookDirectionValue() {
  return Value(EnumToName(lookDirection));
}
void Character::SetLookDirectionValue(const Value& v) {
  // A value that is not text counts as invalid, the same as an unknown name. The failure comes
  // before the assignment, so the old direction stays.
  const auto parsed = v.IsString() ? ParseLookDirection(v.AsString()) : std::nullopt;
  if (!parsed) {
    // The value is turned into text first, so the message can also quote a number or another
    // non-text value.
    ScriptArgs::Fail(Quoted(Runeweave::Types::DataTypes::ToString(v).AsString()) + u" is not a valid look direction.");
  }
  lookDirection = *parsed;
}
// An unset id reads as an empty value, so scripts can tell it from an empty text.
Value Character::GetInstanceIdValue() {
  return instanceId ? Value(*instanceId) : Value();
}
// Any value that is not text clears the id, which is how a script removes it.
void Character::SetInstanceIdValue(const Value& v) {
  instanceId = v.IsString() ? std::optional<std::u16string>(v.AsString()) : std::nullopt;
}
// Hit points and armour have getters but no setters, so scripts change them through DealDamage and
// Heal, with the events those raise.
Value Character::GetHitpointsValue() {
  return Value(Hitpoints());
}
Value Character::GetMaxHitpointsValue() {
  return Value(MaxHitpoints);
}
// This can be -1: InflictDamage leaves that value when a hit uses the armour up. A script that
// tests for armour should compare with "greater than 0".
Value Character::GetArmorValue() {
  return Value(Armor);
}
Value Character::GetMaxArmorValue() {
  return Value(MaxArmor);
}
// The test is on the object's class, so classes derived from Enemy count too, whatever the tags
// say.
Value Character::GetIsEnemy() {
  return Value(dynamic_cast<const Enemy*>(this) != nullptr);
}
Value Character::GetIsHero() {
  return Value(dynamic_cast<const Hero*>(this) != nullptr);
}
Value Character::GetElementValue() {
  return Value(EnumToName(GetElement()));
}

Value Character::SetHidden(ValueList& args, InvocationContext& /*ctx*/) {
  hidden = UiValues::Bool(ScriptArgs::At(args, 0));
  return Value();
}

// The argument count must be exactly one; an extra argument is an error here, not ignored.
Value Character::HasTagFn(ValueList& args, InvocationContext& /*ctx*/) {
  if (args.size() != 1 || !args[0].IsString()) ScriptArgs::Fail(u"HasTag requires a string parameter");
  return Value(HasTag(args[0].AsString()));
}

// The name is checked before the child is made, so a bad name leaves no stray object. The second
// argument is optional: without a text the sprite is added but nothing is loaded into it.
Value Character::AddSprite(ValueList& args, InvocationContext& /*ctx*/) {
  const std::u16string name = SpriteName(args, u"Invalid sprite name");
  engine::GameObject& child = NewChild(gameObject(), name);
  auto* sprite = child.AddComponent<AsciiSprite>();
  if (ScriptArgs::IsString(args, 1)) sprite->Load(ScriptArgs::WithLineBreaks(args[1].AsString()));
  return Value(RWScriptableObject::Of(child));
}

// There are three results: no such child gives an empty value, a child without an AsciiSprite is
// an error, and a sprite gives its script object. Scripts can therefore test whether a sprite
// exists without causing an error.
Value Character::GetSprite(ValueList& args, InvocationContext& /*ctx*/) {
  const std::u16string name = UiValues::Text(ScriptArgs::At(args, 0));
  if (name.empty()) ScriptArgs::Fail(u"Invalid sprite name");
  engine::GameObject* child = FindChild(gameObject(), name);
  if (!child) return Value();
  if (!child->GetComponent<AsciiSprite>()) ScriptArgs::Fail(Quoted(name) + u" is not a sprite.");
  return Value(RWScriptableObject::Of(*child));
}

// Like GetSprite, an absent child gives an empty value and one of the wrong kind is an error. The
// child must also already carry an RWScriptableObject, whose target is what the script receives.
Value Character::GetAnimation(ValueList& args, InvocationContext& /*ctx*/) {
  const std::u16string name = UiValues::Text(ScriptArgs::At(args, 0));
  if (name.empty()) ScriptArgs::Fail(u"Invalid animation name");
  engine::GameObject* child = FindChild(gameObject(), name);
  if (!child) return Value();
  if (!child->GetComponent<AsciiAnimation>()) ScriptArgs::Fail(Quoted(name) + u" is not an animation.");
  auto* scriptable = child->GetComponent<RWScriptableObject>();
  if (!scriptable) ScriptArgs::Fail(u"Animation " + Quoted(name) + u" is not scriptable.");
  return Value(scriptable->Target());
}

Value Character::AddAnimation(ValueList& args, InvocationContext& /*ctx*/) {
  const std::u16string name = UiValues::Text(ScriptArgs::At(args, 0));
  const std::u16string text = UiValues::Text(ScriptArgs::At(args, 1));
  engine::GameObject& child = NewChild(gameObject(), name);
  auto* sprite = child.AddComponent<AsciiSprite>();
  sprite->Load(ScriptArgs::WithLineBreaks(text));
  child.AddComponent<AsciiAnimation>();
  const Value binding(RWScriptableObject::Of(child));
  // Only a layered body without extra layers takes the new sprite as its first one.
  auto* layered = dynamic_cast<MultilayerSprite*>(mySprite.get());
  // The first call on such a body fills the list, so a second animation finds it non-empty and
  // stays a plain child.
  if (layered && layered->additionalLayers.empty()) layered->additionalLayers.push_back(sprite->handle());
  return binding;
}

// Takes only a name; the script sets up the line through the returned object.
Value Character::AddLineSprite(ValueList& args, InvocationContext& /*ctx*/) {
  const std::u16string name = SpriteName(args, u"Invalid sprite name");
  engine::GameObject& child = NewChild(gameObject(), name);
  child.AddComponent<AsciiLineSprite>();
  return Value(RWScriptableObject::Of(child));
}

// Accepts either a damage object or an amount with an optional type and owner. Both ways go
// through InflictDamage, so events, weakness, armour and death work as for any other hit, and both
// return a damage object holding the result.
Value Character::DealDamage(ValueList& args, InvocationContext& /*ctx*/) {
  constexpr std::u16string_view error = u"DealDamage expects first parameter to be an int or damage object.";
  if (args.empty()) ScriptArgs::Fail(error);
  if (auto* wrapped = dynamic_cast<RWNativeObject<Damage>*>(args[0].ObjectOrNull())) {
    Damage* damage = wrapped->Source();
    if (!damage) throw engine::NullReferenceError();
    // The script's own object is passed, so InflictDamage writes the losses and any changed amount
    // into it. Using the same object for a second hit starts from that changed amount.
    InflictDamage(*damage);
    return args[0];
  }
  if (!args[0].IsInt()) ScriptArgs::Fail(error);
  Damage damage;
  damage.amount = args[0].AsInt();
  // Index of the owner argument, which moves by one when a type is given: (5, owner) reads index
  // 1, (5, type, owner) reads index 2.
  std::size_t ownerAt = 1;
  if (ScriptArgs::IsString(args, 1)) {
    const std::u16string_view typeName = args[1].AsString();
    bool named = false;
    for (const auto& [member, name] : EnumNames<Damage::Type>::entries) {
      // Only the exact spelling matches; unlike look directions, no other letter case is tried.
      if (name == typeName) {
        damage.type = member;
        named = true;
      }
    }
    // Fails before InflictDamage runs, so a misspelt type does no damage.
    if (!named) ScriptArgs::Fail(Quoted(typeName) + u" is not a valid damage type.");
    ownerAt = 2;
  }
  if (ownerAt < args.size()) {
    // An argument that is no scriptable object is passed over without an error, and the hit has no
    // owner.
    if (RWScriptableObject* scriptable = RWScriptableObject::From(args[ownerAt])) {
      damage.Owner = engine::Handle<Character>(scriptable->GetComponent<Character>());
    }
  }
  // An amount of 0 or less still raises both damage events, but unless a handler raises it,
  // nothing is lost and no text is shown.
  InflictDamage(damage);
  return Wrap(std::move(damage));
}

// ApplyHeal does the limiting: at 8 of 10 hit points a heal of 5 ends at 10, while the floating
// text still shows +5. Amounts below 1 do nothing and raise no event.
Value Character::HealFn(ValueList& args, InvocationContext& /*ctx*/) {
  if (!ScriptArgs::IsInt(args, 0)) ScriptArgs::Fail(u"Heal expects parameter int.");
  Damage heal;
  heal.amount = args[0].AsInt();
  ApplyHeal(heal);
  return Value();
}

Value Character::CleanseFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  Cleanse();
  return Value();
}

// The path comes from a script: only a shipped template resolves ("..", absolute or unknown
// paths do not), and an object that is no debuff is destroyed again, so a script cannot place
// other templates in the world.
Value Character::ApplyDebuff(ValueList& args, InvocationContext& /*ctx*/) {
  // Checked before anything is instantiated, so a dead character leaves no debuff object behind.
  if (!Alive()) ScriptArgs::Fail(u"Cannot ApplyDebuff to dead characters");
  if (!ScriptArgs::IsString(args, 0) || !ScriptArgs::IsInt(args, 1))
    ScriptArgs::Fail(u"ApplyDebuff expects parameters (string, int).");
  const std::u16string path(args[0].AsString());
  const std::string assetPath = engine::Utf16ToUtf8(path);
  engine::GameObject* object =
      engine::Assets::IsSafeAssetPath(assetPath) ? engine::Templates::Instantiate(assetPath) : nullptr;
  // A refused path and an unknown one end in the same message.
  if (!object) ScriptArgs::Fail(u"Did not find object at " + path);
  auto* debuff = object->GetComponent<DebuffStatMod>();
  if (!debuff) {
    // The object must go before Fail, because nothing after that call would clean it up.
    engine::World::Get().Destroy(object);
    ScriptArgs::Fail(u"Did not find debuff at " + path);
  }
  // The target, the stat data and the duration are filled in before Init, and the debuff is handed
  // to AddStatModifier last, so both calls see it complete. The script's second argument is the
  // duration in tics and replaces the template's.
  debuff->character = engine::Handle<Character>(this);
  debuff->statData = debuff->replacementStat;
  debuff->ticDuration = args[1].AsInt();
  debuff->Init();
  AddStatModifier(debuff);
  return Value();
}

// Ties the names that scripts use to the methods above. The names are matched as text, so renaming
// one here breaks scripts that use it, while a C++ method can be renamed freely. A new member is
// out of reach for scripts until it is added here.
void Character::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"SetHidden", this, &Character::SetHidden);
  m.AddFunction(u"HasTag", this, &Character::HasTagFn);
  m.AddFunction(u"AddSprite", this, &Character::AddSprite);
  m.AddFunction(u"GetSprite", this, &Character::GetSprite);
  m.AddFunction(u"GetAnimation", this, &Character::GetAnimation);
  m.AddFunction(u"AddAnimation", this, &Character::AddAnimation);
  m.AddFunction(u"AddLineSprite", this, &Character::AddLineSprite);
  m.AddFunction(u"DealDamage", this, &Character::DealDamage);
  m.AddFunction(u"Heal", this, &Character::HealFn);
  m.AddFunction(u"Cleanse", this, &Character::CleanseFn);
  m.AddFunction(u"ApplyDebuff", this, &Character::ApplyDebuff);
  m.AddGetter(u"id", this, &Character::GetIdValue);
  m.AddGetter(u"name", this, &Character::GetNameValue);
  m.AddGetter(u"positionX", this, &Character::GetPositionX);
  // Bound to the depth row, PositionZ; the setter of the same name must stay on the same field, or
  // a script would not read back what it wrote.
  m.AddGetter(u"positionY", this, &Character::GetPositionY);
  m.AddGetter(u"mouthOffsetX", this, &Character::GetMouthOffsetX);
  m.AddGetter(u"mouthOffsetY", this, &Character::GetMouthOffsetY);
  m.AddGetter(u"dialogOffsetX", this, &Character::GetDialogOffsetX);
  m.AddGetter(u"dialogOffsetY", this, &Character::GetDialogOffsetY);
  m.AddGetter(u"sortTiebreaker", this, &Character::GetSortTiebreaker);
  m.AddGetter(u"lookDirection", this, &Character::GetLookDirectionValue);
  m.AddGetter(u"instanceId", this, &Character::GetInstanceIdValue);
  m.AddGetter(u"hitpoints", this, &Character::GetHitpointsValue);
  m.AddGetter(u"maxHitpoints", this, &Character::GetMaxHitpointsValue);
  m.AddGetter(u"armor", this, &Character::GetArmorValue);
  m.AddGetter(u"maxArmor", this, &Character::GetMaxArmorValue);
  m.AddGetter(u"isEnemy", this, &Character::GetIsEnemy);
  m.AddGetter(u"isHero", this, &Character::GetIsHero);
  m.AddGetter(u"element", this, &Character::GetElementValue);
  // Only the names from here on can be assigned by scripts. The others, such as id, name,
  // hitpoints and element, have a getter alone.
  m.AddSetter(u"positionX", this, &Character::SetPositionX);
  m.AddSetter(u"positionY", this, &Character::SetPositionY);
  m.AddSetter(u"mouthOffsetX", this, &Character::SetMouthOffsetX);
  m.AddSetter(u"mouthOffsetY", this, &Character::SetMouthOffsetY);
  m.AddSetter(u"dialogOffsetX", this, &Character::SetDialogOffsetX);
  m.AddSetter(u"dialogOffsetY", this, &Character::SetDialogOffsetY);
  m.AddSetter(u"sortTiebreaker", this, &Character::SetSortTiebreaker);
  m.AddSetter(u"lookDirection", this, &Character::SetLookDirectionValue);
  m.AddSetter(u"instanceId", this, &Character::SetInstanceIdValue);
}

}  // namespace glyphrun
