// The quest scripts' level object and their global maker objects.
#include "script/bindings/quests/RWLevel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

#include "actors/Character.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Neutral.h"
#include "actors/TreasurePickup.h"
#include "engine/Assets.h"
#include "engine/Random.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiLineSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/bindings/ARuneweaveGameModel.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

namespace {

// Takes the quest's own id as the object name and falls back to "level" when the level has no
// quest data or the data has no id.
std::u16string NameOf(const Level& level) {
  return level.questData && level.questData->id ? *level.questData->id : std::u16string(u"level");
}

// A script-given template path as the asset index takes it; empty for anything but a text.
std::string AssetPath(const Value& v) {
  return v.IsString() ? engine::Utf16ToUtf8(v.AsString()) : std::string();
}

}  // namespace

// NameOf works on the constructor parameter because the base class is initialised before the
// `level` member; Running() could not be used that early.
RWLevel::RWLevel(Level& runningLevel, Value locationObject)
    : RuneweaveObject(NameOf(runningLevel), nullptr), level(&runningLevel) {
  Declare(u"quest", std::move(locationObject));
  const auto self = [this] { return this; };
  // `fn` itself lives only as long as the constructor, so the function it declares copies `self`
  // and `body` instead of referring to them. Those copies still lead to this object by plain
  // pointer, so a declared function may be called only while the object exists.
  auto fn = [&](const char16_t* name, auto body) {
    DeclareFunction(name, [self, body](ValueList& a, Runeweave::InvocationContext& c) { return body(*self(), a, c); });
  };
  fn(u"Preload", [](RWLevel& l, ValueList& a, auto&) { return l.Preload(a); });
  fn(u"Spawn", [](RWLevel& l, ValueList& a, auto&) { return l.Spawn(a); });
  fn(u"Remove", [](RWLevel& l, ValueList& a, auto&) { return l.Remove(a); });
  // Leaving goes through the game state and not through the level, and does nothing when there is
  // no game state.
  fn(u"Leave", [](RWLevel&, ValueList&, auto&) {
    if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
    return Value();
  });
  fn(u"RegisterUpdate", [](RWLevel& l, ValueList& a, auto& c) { return l.RegisterUpdate(a, c); });
  fn(u"GetTime", [](RWLevel& l, ValueList&, auto&) { return Value(l.Running().gameTime()); });
  fn(u"Draw", [](RWLevel& l, ValueList& a, auto&) { return l.Draw(a); });
  fn(u"FindCharacter", [](RWLevel& l, ValueList& a, auto&) { return l.FindCharacter(a); });
  fn(u"FindAllEnemies", [](RWLevel& l, ValueList&, auto&) { return l.FindAllEnemies(); });
  fn(u"SetCompletable", [](RWLevel& l, ValueList& a, auto& c) { return l.SetCompletable(a, c); });
  // A missing argument, a value without an engine binding or an object without a sprite is passed
  // over silently, in contrast to Remove, which fails on an object it cannot handle.
  fn(u"AddSprite", [](RWLevel& l, ValueList& a, auto&) {
    RWScriptableObject* s = a.empty() ? nullptr : RWScriptableObject::From(a[0]);
    if (AsciiSprite* sprite = s ? s->GetComponent<AsciiSprite>() : nullptr) l.Running().AddObject(sprite);
    return Value();
  });
  fn(u"RemoveSprite", [](RWLevel& l, ValueList& a, auto&) {
    RWScriptableObject* s = a.empty() ? nullptr : RWScriptableObject::From(a[0]);
    if (AsciiSprite* sprite = s ? s->GetComponent<AsciiSprite>() : nullptr) l.Running().RemoveObject(sprite);
    return Value();
  });
  // The count is read from the level at the moment the getter runs, so no copy of it has to be
  // kept up to date here.
  DeclareGetter(u"loops", [self] { return Value(self()->Running().loops); });
}

// The handle is dereferenced without a test, so the level has to be alive whenever a script
// function that uses it is called.
Level& RWLevel::Running() const {
  return *level;
}

void RWLevel::UpdateTic() {
  // The size is read again on each pass. With two callbacks where the first registers a third, the
  // size goes from 2 to 3 and the loop still reaches index 2 in the same tic.
  for (std::size_t i = 0; i < updateCallbacks.size(); ++i) {
    // The callback is copied out before the call because it may call RegisterUpdate; the push_back
    // there can reallocate the vector, and a reference into it would then dangle.
    const ScriptCallback callback = updateCallbacks[i];
    callback.Call({});
  }
}

Value RWLevel::Preload(ValueList& a) {
  // Fail is relied on not to return, here and throughout the file: the lines that follow such
  // checks use the argument without testing it again.
  if (!ScriptArgs::IsString(a, 0)) ScriptArgs::Fail(u"Preload requires string parameter");
  const std::string path = AssetPath(a[0]);
  Utils::LogWarning(u"Preloading: " + std::u16string(a[0].AsString()));
  // A path that is refused here is skipped without an error, since preloading is only a hint;
  // Spawn is where a bad path makes the script fail.
  if (IsSafeAssetPath(path)) Utils::PreloadAsyncPrefab(path);
  return Value();
}

// Two forms share this function: a plain script object is a spawn record and goes to
// SpawnFromData, while a text names a template, followed by a position and, for characters, an id.
Value RWLevel::Spawn(ValueList& a) {
  if (a.empty()) ScriptArgs::Fail(u"Spawn requires parameters");
  // A bound engine object is a script object too, so the binding is tested to keep it from being
  // read as a spawn record.
  if (a[0].IsObject() && !RWScriptableObject::From(a[0])) return SpawnFromData(*a[0].AsObject());
  const std::string path = AssetPath(a[0]);
  // The message goes through ToString because the argument can be of another type than text at
  // this point.
  if (!IsSafeAssetPath(path) || !engine::Templates::Load(path))
    ScriptArgs::Fail(u"Unable to spawn \"" + std::u16string(Runeweave::Types::DataTypes::ToString(a[0]).AsString()) +
                     u"\".");
  engine::GameObject* object = engine::Templates::Instantiate(path);
  if (!object) return Value();
  // Characters are tested before sprites, so a template whose object carries both components joins
  // the level as a character.
  if (auto* character = object->GetComponent<Character>()) {
    // Index of the optional instance id, which moves behind the position if there is one. For
    // ("foe", 3, 4, "boss") the position is 3 and 4 and the id is read at index 3; for ("foe",
    // "boss") it is read at index 1.
    std::size_t idAt = 1;
    if (ScriptArgs::IsInt(a, 1)) {
      if (!ScriptArgs::IsInt(a, 2)) throw engine::InvalidCastError("Specified cast is not valid.");
      character->PositionX = a[1].AsInt();
      character->PositionZ = a[2].AsInt();
      idAt = 3;
    }
    // Without an id argument the character keeps the instance id it got from its template.
    if (ScriptArgs::IsString(a, idAt)) character->instanceId = std::u16string(a[idAt].AsString());
    Running().AddCharacter(character);
    return Value(RWScriptableObject::Of(*object));
  }
  if (auto* sprite = object->GetComponent<AsciiSprite>()) {
    // For a bare sprite both numbers are required, whereas a character can do without them.
    if (!ScriptArgs::IsInt(a, 1) || !ScriptArgs::IsInt(a, 2)) {
      // The object already exists by now, so it is destroyed before the throw; otherwise a refused
      // call would leave it in the world.
      engine::World::Get().Destroy(object);
      throw engine::InvalidCastError("Specified cast is not valid.");
    }
    // A sprite's place is expressed through its pivot with the sign turned: arguments 5 and 2 give
    // a pivot of -5 and -2.
    sprite->pivotX = -a[1].AsInt();
    sprite->pivotY = -a[2].AsInt();
    Running().AddObject(sprite);
    return Value(RWScriptableObject::Of(*object));
  }
  return Value();
}

namespace {

// An actor object as scripts make them: the actor, a multilayer sprite with nested positioning
// as its body, and a binding.
template <class Actor>
Actor* NewActor(engine::GameObject& object) {
  // Only the components are added here. Callers get the script-side value from
  // RWScriptableObject::Of, and joining a level is left to them as well.
  auto* actor = object.AddComponent<Actor>();
  auto* sprite = object.AddComponent<MultilayerSprite>();
  sprite->nestedPosition = true;
  actor->mySprite = engine::Handle<AsciiSprite>(sprite);
  return actor;
}

// Backs the `New` of the global maker objects, which have no RWLevel at hand, so the level comes
// from the game state. When there is none, the actor is still made and returned but belongs to no
// level.
template <class Actor>
Value NewActorInLevel(ValueList& a, const char* fallback) {
  const bool named = ScriptArgs::IsString(a, 0);
  engine::GameObject* object =
      engine::World::Get().CreateGameObject(named ? engine::Utf16ToUtf8(a[0].AsString()) : fallback);
  Actor* actor = NewActor<Actor>(*object);
  // One name serves three purposes: after New("crate") the game object, the id and the instance id
  // are all "crate", so level.FindCharacter("crate") can find the actor. An unnamed actor gets
  // just the fallback as its object name, and its ids are left alone.
  if (named) {
    actor->id = std::u16string(a[0].AsString());
    actor->instanceId = actor->id;
  }
  GameStates* game = GameStates::Singleton();
  if (Level* level = game ? game->level.get() : nullptr) level->AddCharacter(actor);
  return Value(RWScriptableObject::Of(*object));
}

// An absent member counts as 0, but one that is present with another type throws instead of being
// converted.
int32_t IntMember(Runeweave::RuneweaveObject& spawnData, const char16_t* name) {
  if (!spawnData.Has(name)) return 0;
  const Value v = spawnData.GetVariable(name);
  if (!v.IsInt()) throw engine::InvalidCastError("Specified cast is not valid.");
  return v.AsInt();
}

}  // namespace

// Unlike NewActorInLevel, this does not add the decoration to the level.
Value RWLevel::SpawnDecoration() {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Decoration");
  (void)NewActor<Decoration>(*object);
  return Value(RWScriptableObject::Of(*object));
}

Value RWLevel::SpawnFromData(Runeweave::RuneweaveObject& spawnData) {
  const Value id = spawnData.Has(u"id") ? spawnData.GetVariable(u"id") : Value();
  if (!id.IsString() || id.AsString().empty()) ScriptArgs::Fail(u"You must specify an id for the spawned object.");
  // The type is compared in its text form, and a record without one makes a character.
  const std::u16string type = spawnData.Has(u"type")
                                  ? std::u16string(Runeweave::Types::DataTypes::ToString(spawnData.GetVariable(u"type")).AsString())
                                  : std::u16string(u"character");
  // The type is checked before anything is made, so a refused spawn record leaves nothing behind.
  if (type != u"character" && type != u"decoration") ScriptArgs::Fail(u"Invalid spawn type \"" + type + u"\".");
  // Both coordinates are read before the object is created because IntMember can throw. The
  // record's positionY lands in PositionZ: positionX 5 with positionY 3 gives PositionX 5 and
  // PositionZ 3.
  const int32_t x = IntMember(spawnData, u"positionX");
  const int32_t z = IntMember(spawnData, u"positionY");
  engine::GameObject* object = engine::World::Get().CreateGameObject(engine::Utf16ToUtf8(id.AsString()));
  // Both branches yield a Character pointer, as a Decoration converts to one, so the rest of the
  // function treats the two types alike.
  Character* character = type == u"character" ? NewActor<Character>(*object) : NewActor<Decoration>(*object);
  character->PositionX = x;
  character->PositionZ = z;
  // The art is optional. It goes on a child object with its own sprite and animation, which is
  // then hung into the body as an additional layer; without it the body stays an empty multilayer
  // sprite.
  if (spawnData.Has(u"source")) {
    auto* body = object->GetComponent<MultilayerSprite>();
    engine::GameObject* child = engine::World::Get().CreateGameObject("Animation");
    child->transform().SetParent(&object->transform(), false);
    auto* layer = child->AddComponent<AsciiSprite>();
    // Line breaks are put into the text before loading, since the sprite is built from the
    // converted text.
    layer->Load(ScriptArgs::WithLineBreaks(Runeweave::Types::DataTypes::ToString(spawnData.GetVariable(u"source")).AsString()));
    body->additionalLayers.emplace_back(layer);
    auto* animation = child->AddComponent<AsciiAnimation>();
    animation->playOnStart = true;
    animation->looping = true;
  }
  // The character joins the level last, when its position and layers are complete.
  Running().AddCharacter(character);
  return Value(RWScriptableObject::Of(*object));
}

Value RWLevel::Draw(ValueList& a) {
  RWScriptableObject* scriptable = a.empty() ? nullptr : RWScriptableObject::From(a[0]);
  Character* character = scriptable ? scriptable->GetComponent<Character>() : nullptr;
  // The text moves back by one place when a bound object comes first: Draw(foe, "hi") reads index
  // 1 and Draw("hi") reads index 0. If there is no text at that place, an empty one is printed.
  const std::size_t textAt = scriptable ? 1 : 0;
  const std::u16string text = ScriptArgs::IsString(a, textAt) ? std::u16string(a[textAt].AsString()) : std::u16string();
  if (gameModel) {
    if (scriptable) {
      // `character` is null here when the bound object has no Character component, and it is
      // passed on as null.
      gameModel->Print(text, character);
    } else {
      gameModel->Print(text);
    }
  }
  return Value();
}

Value RWLevel::Remove(ValueList& a) {
  constexpr std::u16string_view error = u"level.Remove expects an object or object id.";
  if (a.empty()) ScriptArgs::Fail(error);
  RWScriptableObject* scriptable = nullptr;
  if (a[0].IsString()) {
    // The search just picks the binding and stops. Removal waits until after the loop, because
    // taking a character out of the list while iterating over it could invalidate the iteration.
    // Disabled and inactive characters match here, although FindCharacter skips them.
    for (const auto& c : Running().characters) {
      if (Character* character = c.get(); character && character->instanceId == a[0].AsString()) {
        scriptable = RWScriptableObject::From(character->rwObject());
        break;
      }
    }
    // An id that matches nobody is no error, so a script may remove a character that has already
    // gone.
    if (!scriptable) return Value();
  } else if (a[0].IsObject()) {
    scriptable = RWScriptableObject::From(a[0]);
  } else {
    return Value();
  }
  // Reached without a binding only by a plain script object, as the text branch has returned by
  // then.
  if (!scriptable) ScriptArgs::Fail(error);
  if (auto* character = scriptable->GetComponent<Character>()) {
    // The level lets go of the character or sprite first and the game object is destroyed
    // afterwards; in the opposite order the pointer handed to the level would refer to a destroyed
    // component.
    Running().RemoveCharacter(character);
  } else if (auto* sprite = scriptable->GetComponent<AsciiSprite>()) {
    Running().RemoveObject(sprite);
  } else {
    ScriptArgs::Fail(error);
  }
  engine::World::Get().Destroy(&scriptable->gameObject());
  return Value();
}

Value RWLevel::RegisterUpdate(ValueList& a, Runeweave::InvocationContext& c) {
  ScriptCallback callback(a.empty() ? Value() : a[0], c);
  if (!callback) ScriptArgs::Fail(u"RegisterUpdate expects a function parameter but recieved something else.");
  // Duplicates are not looked for, so a function registered twice runs twice per tic.
  updateCallbacks.push_back(callback);
  return Value();
}

// Returns the first match in list order, or an empty value. The argument is compared in its text
// form, so it need not be a text itself.
Value RWLevel::FindCharacter(ValueList& a) {
  if (a.empty()) return Value();
  const std::u16string id(Runeweave::Types::DataTypes::ToString(a[0]).AsString());
  for (const auto& c : Running().characters) {
    Character* character = c.get();
    if (character && character->enabled() && character->gameObject().activeInHierarchy() &&
        character->instanceId == id)
      return character->rwObject();
  }
  return Value();
}

// Every foe of the level, bound on first use as FindCharacter binds: foes are not made with a
// binding component, so leaving out those without one would leave them all out.
Value RWLevel::FindAllEnemies() {
  // A new array is built on each call, so a script that changes it does not touch the level's own
  // list. Disabled enemies are included; only handles that have become null are left out.
  auto array = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  for (const auto& e : Running().enemies) {
    if (Enemy* enemy = e.get()) array->Add(enemy->rwObject());
  }
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(array.get()));
}

Value RWLevel::SetCompletable(ValueList& a, Runeweave::InvocationContext& c) {
  if (a.empty()) ScriptArgs::Fail(u"level.SetCompletable expects at least 1 parameter.");
  // Null takes away a test set earlier, while a boolean below installs one with a fixed answer.
  if (a[0].IsNull()) {
    Running().completable = nullptr;
    return Value();
  }
  if (a[0].IsBool()) {
    const bool answer = a[0].AsBool();
    Running().completable = [answer] { return answer; };
    return Value();
  }
  // The array's items are copied, so adding or removing entries in the script's array later does
  // not change what the callback receives.
  std::vector<Value> parameters;
  if (a.size() > 1) {
    auto* array = dynamic_cast<Runeweave::RuneweaveArray*>(a[1].ObjectOrNull());
    if (!array) ScriptArgs::Fail(u"Invalid callback parameters: array expected.");
    parameters = array->Items();
  }
  // The level's test is replaced only after the parameters and the callback have both passed, so a
  // failed call leaves the earlier one in place.
  ScriptCallback callback(a[0], c);
  if (!callback) ScriptArgs::Fail(u"Invalid callback for level.SetCompletable");
  // The test runs long after this function has returned, hence the captures by value.
  Running().completable = [callback, parameters] {
    const Value result = callback.executable->Execute(*callback.function, parameters, nullptr);
    // The result must be a real boolean; a callback that returns nothing or a number throws when
    // the test is evaluated, not when it is set.
    if (!result.IsBool()) throw engine::InvalidCastError("Specified cast is not valid.");
    return result.AsBool();
  };
  return Value();
}

namespace {

// The sprite is made but not shown in a level; scripts pass it to level.AddSprite for that.
Value NewSprite(ValueList& a, const char* fallback, bool line) {
  const std::string name = ScriptArgs::IsString(a, 0) ? engine::Utf16ToUtf8(a[0].AsString()) : fallback;
  engine::GameObject* object = engine::World::Get().CreateGameObject(name);
  if (line) {
    object->AddComponent<AsciiLineSprite>();
  } else {
    object->AddComponent<MultilayerSprite>()->nestedPosition = true;
  }
  return Value(RWScriptableObject::Of(*object));
}

}  // namespace

Item* RWLevel::NewItem(ValueList& a) {
  if (a.empty()) ScriptArgs::Fail(u"Item.New requires at least an item id.");
  const std::u16string id(Runeweave::Types::DataTypes::ToString(a[0]).AsString());
  // Exactly two texts always mean id and record, never id and element. So ("sword", "x") parses
  // "x" as record text, while ("sword", "x", 3) reads "x" as the element and 3 as the level.
  if (a.size() == 2 && a[0].IsString() && a[1].IsString()) {
    Item* item = ItemFactory::MakeItem(id);
    if (item) {
      // The record is parsed before the abilities are loaded, so that loading sees the item in its
      // parsed state.
      item->ParseData(a[1].AsString());
      item->LoadAbilities();
    }
    return item;
  }
  // Each optional argument is taken only when it has its type; else the next one is tried there.
  std::size_t at = 1;
  ItemData::Element element = ItemData::Element::Stone;
  if (ScriptArgs::IsString(a, at)) element = ItemData::ParseElement(a[at++].AsString(), true);
  int32_t level = 1;
  if (ScriptArgs::IsInt(a, at)) level = a[at++].AsInt();
  int32_t bonus = 0;
  if (ScriptArgs::IsInt(a, at)) bonus = a[at++].AsInt();
  int32_t count = 1;
  if (ScriptArgs::IsInt(a, at)) count = a[at++].AsInt();
  std::optional<ItemData::Rarity> rarity;
  // A bonus below 1 leaves the rarity unset.
  if (bonus >= 1) {
    ItemData::Rarity made;
    // Type, quality and perfection are looked up with the bonus capped at MAX_BONUS, but
    // SetLevelBonus receives it uncapped. A bonus of MAX_BONUS + 3 thus has the type of MAX_BONUS
    // and hands the full number to SetLevelBonus.
    made.type = ItemData::Rarity::GetTypeForBonus(std::min(bonus, ItemData::Rarity::MAX_BONUS));
    made.SetLevelBonus(bonus);
    made.quality = ItemData::Rarity::GetQualityThreshold(std::min(bonus, ItemData::Rarity::MAX_BONUS));
    made.isPerfect = ItemData::Rarity::IsBonusPerfect(std::min(bonus, ItemData::Rarity::MAX_BONUS));
    rarity = made;
  }
  // Drawn from the shared generator, so equal calls can get different seeds, and each call moves
  // that generator on.
  const int32_t seed = engine::EngineRandom::Shared().Range(0, 50);
  Item* item = ItemFactory::MakeItemWithLevelAndAbilities(id, level, element, seed, rarity, std::nullopt, std::nullopt, true);
  if (!item) return nullptr;
  item->count = count;
  item->LoadAbilities();
  // A treasure item gets its contents here. Without a factory it keeps what it was made with, and
  // the record form never comes this far.
  if (auto* treasure = dynamic_cast<TreasureItem*>(item)) {
    if (TreasureFactory* factory = TreasureFactory::singleton())
      treasure->itemsInTreasure =
          factory->MakeShopTreasureData(u"mushroom_shop", treasure->type, factory->MakeListOfPossibleElements());
  }
  return item;
}

namespace {

// A script object read as a treasure entry: its members by name.
struct ScriptEntry {
  Runeweave::RuneweaveObject& obj;
  template <class T>
  [[nodiscard]] bool Has(std::u16string_view name) const {
    // A member of the wrong type is reported as absent, so a reader that asks Has first never
    // fetches a value under the wrong type.
    if (!obj.Has(Runeweave::Id(name))) return false;
    const Value v = obj.GetVariable(Runeweave::Id(name));
    if constexpr (std::is_same_v<T, int32_t>) return v.IsInt();
    if constexpr (std::is_same_v<T, bool>) return v.IsBool();
    if constexpr (std::is_same_v<T, std::u16string>) return v.IsString();
    return false;
  }
  template <class T>
  [[nodiscard]] T Get(std::u16string_view name) const {
    // No check is made here; Has with the same type must have answered true before.
    const Value v = obj.GetVariable(Runeweave::Id(name));
    if constexpr (std::is_same_v<T, int32_t>) return v.AsInt();
    if constexpr (std::is_same_v<T, bool>) return v.AsBool();
    if constexpr (std::is_same_v<T, std::u16string>) return std::u16string(v.AsString());
  }
};

Value NewTreasure(ValueList& a) {
  // The folder is put in front before the path is checked, so the check covers the whole: "big"
  // becomes "Level/Treasures/big", and "../big" is refused for its ".." step.
  const std::string path = "Level/Treasures/" + AssetPath(ScriptArgs::At(a, 0));
  auto* entries = dynamic_cast<Runeweave::RuneweaveArray*>(ScriptArgs::At(a, 1).ObjectOrNull());
  if (!entries) ScriptArgs::Fail(u"Pickups.NewTreasure expects an array of treasure entries.");
  // The text test is needed because AssetPath turns any other value into an empty string, which
  // would leave just the folder as the path.
  if (!ScriptArgs::IsString(a, 0) || !RWLevel::IsSafeAssetPath(path) || !engine::Templates::Load(path))
    ScriptArgs::Fail(u"Unable to spawn \"" + engine::Utf8ToUtf16(path) + u"\".");
  engine::GameObject* object = engine::Templates::Instantiate(path);
  auto* pickup = object ? object->GetComponent<TreasurePickup>() : nullptr;
  if (!pickup) {
    // The template loaded but is no pickup, so its object is destroyed before the call fails.
    if (object) engine::World::Get().Destroy(object);
    ScriptArgs::Fail(u"\"" + engine::Utf8ToUtf16(path) + u"\" holds no treasure pickup.");
  }
  // The script's entries replace the template's contents and are not added to them; array items
  // that are not objects are skipped.
  pickup->itemsInTreasure.clear();
  for (const Value& v : entries->Items()) {
    if (Runeweave::RuneweaveObject* entry = v.ObjectOrNull())
      pickup->itemsInTreasure.push_back(Data::ItemInTreasure::FromRuneweaveObject(ScriptEntry{*entry}));
  }
  // The template's own tags are kept, with "quest" appended behind them.
  std::vector<std::u16string> tags(pickup->tags.begin(), pickup->tags.end());
  tags.emplace_back(u"quest");
  pickup->tags = std::move(tags);
  GameStates* game = GameStates::Singleton();
  if (Level* level = game ? game->level.get() : nullptr) level->AddCharacter(pickup);
  return Value(RWScriptableObject::Of(*object));
}

}  // namespace

// The functions declared here capture nothing. They look up the game state, belt or factory at the
// time of the call, so the objects can be registered before any level runs.
void RWLevel::RegisterStatics(Runeweave::Machine& machine) {
  using Runeweave::MakeRef;
  using Runeweave::RuneweaveObject;
  auto sprite = MakeRef<RuneweaveObject>(u"sprite", nullptr);
  sprite->DeclareFunction(u"New", [](ValueList& a, Runeweave::InvocationContext&) { return NewSprite(a, "Sprite", false); });
  sprite->DeclareFunction(u"NewLine",
                          [](ValueList& a, Runeweave::InvocationContext&) { return NewSprite(a, "LineSprite", true); });
  machine.RegisterGlobal(u"sprite", Value(Runeweave::Ref<RuneweaveObject>(sprite.get())));

  auto item = MakeRef<RuneweaveObject>(u"Item", nullptr);
  item->DeclareFunction(u"GetName", [](ValueList& a, Runeweave::InvocationContext&) {
    if (a.empty()) ScriptArgs::Fail(u"Item.GetName requires an item id.");
    const std::u16string id(Runeweave::Types::DataTypes::ToString(a[0]).AsString());
    // The name is read from the prefab without making an item, and an unknown id is handed back as
    // its own name.
    const Item* prototype = ItemFactory::GetPrefabForId(id);
    return Value(prototype ? prototype->GetName() : id);
  });
  item->DeclareFunction(u"New", [](ValueList& a, Runeweave::InvocationContext&) {
    Item* made = NewItem(a);
    return made ? made->rwObject() : Value();
  });
  machine.RegisterGlobal(u"Item", Value(Runeweave::Ref<RuneweaveObject>(item.get())));

  auto decoration = MakeRef<RuneweaveObject>(u"decoration", nullptr);
  decoration->DeclareFunction(u"New", [](ValueList& a, Runeweave::InvocationContext&) {
    return NewActorInLevel<Decoration>(a, "Decoration");
  });
  machine.RegisterGlobal(u"decoration", Value(Runeweave::Ref<RuneweaveObject>(decoration.get())));

  auto neutral = MakeRef<RuneweaveObject>(u"neutral", nullptr);
  neutral->DeclareFunction(u"New", [](ValueList& a, Runeweave::InvocationContext&) {
    return NewActorInLevel<Neutral>(a, "Neutral");
  });
  machine.RegisterGlobal(u"neutral", Value(Runeweave::Ref<RuneweaveObject>(neutral.get())));

  auto loadout = MakeRef<RuneweaveObject>(u"loadout", nullptr);
  loadout->DeclareFunction(u"Equip", [](ValueList& a, Runeweave::InvocationContext&) {
    if (!ScriptArgs::IsInt(a, 0)) ScriptArgs::Fail(u"loadout.Equip requires an integer index.");
    if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->RecallLoadout(a[0].AsInt());
    return Value();
  });
  loadout->DeclareFunction(u"FindItem", [](ValueList& a, Runeweave::InvocationContext&) {
    if (a.empty()) ScriptArgs::Fail(u"loadout.FindItem requires a string parameter.");
    const std::u16string text(Runeweave::Types::DataTypes::ToString(a[0]).AsString());
    const UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton();
    if (!belt) return Value(-1);
    for (const UtilityBeltKeyShortcuts::Loadout& l : belt->Loadouts()) {
      // A substring in either hand is enough, so "sword" also finds "fire_sword", and an empty
      // text matches the first loadout. The result is the loadout's stored index, not its place in
      // the list; -1 stands for no match or no belt.
      if (l.leftHand.find(text) != std::u16string::npos || l.rightHand.find(text) != std::u16string::npos)
        return Value(l.index);
    }
    return Value(-1);
  });
  machine.RegisterGlobal(u"loadout", Value(Runeweave::Ref<RuneweaveObject>(loadout.get())));

  auto pickups = MakeRef<RuneweaveObject>(nullptr);
  pickups->DeclareFunction(u"NewTreasure", [](ValueList& a, Runeweave::InvocationContext&) { return NewTreasure(a); });
  machine.RegisterGlobal(u"Pickups", Value(Runeweave::Ref<RuneweaveObject>(pickups.get())));

  auto particle = MakeRef<RuneweaveObject>(u"Particle", nullptr);
  particle->DeclareFunction(u"Clear", [](ValueList&, Runeweave::InvocationContext&) {
    GameStates* game = GameStates::Singleton();
    // Clearing is a no-op while there is no game or no particle layer.
    if (AsciiParticleLayer* layer = game ? game->gameParticleLayer.get() : nullptr) layer->RecycleAllParticles();
    return Value();
  });
  machine.RegisterGlobal(u"Particle", Value(Runeweave::Ref<RuneweaveObject>(particle.get())));
}

}  // namespace glyphrun
