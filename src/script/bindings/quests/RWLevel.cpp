// The quest scripts' level object and their global maker objects.
#include "script/bindings/quests/RWLevel.h"

#include <string>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/sprites/AsciiLineSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/bindings/ScriptArgs.h"
#include "script/bindings/objects/RWScriptableObject.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

namespace {

std::u16string NameOf(const Level& level) {
  return level.questData && level.questData->id ? *level.questData->id : std::u16string(u"level");
}

// A script-given template path as the asset index takes it; empty for anything but a text.
std::string AssetPath(const Value& v) {
  return v.IsString() ? engine::Utf16ToUtf8(v.AsString()) : std::string();
}

}  // namespace

bool RWLevel::IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return engine::Assets::Exists(path);
}

RWLevel::RWLevel(Level& runningLevel, Value locationObject)
    : RuneweaveObject(NameOf(runningLevel), nullptr), level(&runningLevel) {
  Declare(u"quest", std::move(locationObject));
  const auto self = [this] { return this; };
  auto fn = [&](const char16_t* name, auto body) {
    DeclareFunction(name, [self, body](ValueList& a, Runeweave::InvocationContext& c) { return body(*self(), a, c); });
  };
  fn(u"Preload", [](RWLevel& l, ValueList& a, auto&) { return l.Preload(a); });
  fn(u"Spawn", [](RWLevel& l, ValueList& a, auto&) { return l.Spawn(a); });
  fn(u"Remove", [](RWLevel& l, ValueList& a, auto&) { return l.Remove(a); });
  fn(u"Leave", [](RWLevel&, ValueList&, auto&) {
    if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
    return Value();
  });
  fn(u"RegisterUpdate", [](RWLevel& l, ValueList& a, auto& c) { return l.RegisterUpdate(a, c); });
  fn(u"GetTime", [](RWLevel& l, ValueList&, auto&) { return Value(l.Running().gameTime()); });
  fn(u"FindCharacter", [](RWLevel& l, ValueList& a, auto&) { return l.FindCharacter(a); });
  fn(u"FindAllEnemies", [](RWLevel& l, ValueList&, auto&) { return l.FindAllEnemies(); });
  fn(u"SetCompletable", [](RWLevel& l, ValueList& a, auto& c) { return l.SetCompletable(a, c); });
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
  DeclareGetter(u"loops", [self] { return Value(self()->Running().loops); });
}

Level& RWLevel::Running() const {
  return *level;
}

void RWLevel::UpdateTic() {
  for (std::size_t i = 0; i < updateCallbacks.size(); ++i) {
    const ScriptCallback callback = updateCallbacks[i];
    callback.Call({});
  }
}

Value RWLevel::Preload(ValueList& a) {
  if (!ScriptArgs::IsString(a, 0)) ScriptArgs::Fail(u"Preload requires string parameter");
  const std::string path = AssetPath(a[0]);
  Utils::LogWarning(u"Preloading: " + std::u16string(a[0].AsString()));
  if (IsSafeAssetPath(path)) Utils::PreloadAsyncPrefab(path);
  return Value();
}

Value RWLevel::Spawn(ValueList& a) {
  if (a.empty()) ScriptArgs::Fail(u"Spawn requires parameters");
  const std::string path = AssetPath(a[0]);
  if (!IsSafeAssetPath(path) || !engine::Templates::Load(path))
    ScriptArgs::Fail(u"Unable to spawn \"" + std::u16string(Runeweave::Types::DataTypes::ToString(a[0]).AsString()) +
                     u"\".");
  engine::GameObject* object = engine::Templates::Instantiate(path);
  if (!object) return Value();
  if (auto* character = object->GetComponent<Character>()) {
    std::size_t idAt = 1;
    if (ScriptArgs::IsInt(a, 1)) {
      if (!ScriptArgs::IsInt(a, 2)) throw engine::InvalidCastError("Specified cast is not valid.");
      character->PositionX = a[1].AsInt();
      character->PositionZ = a[2].AsInt();
      idAt = 3;
    }
    if (ScriptArgs::IsString(a, idAt)) character->instanceId = std::u16string(a[idAt].AsString());
    Running().AddCharacter(character);
    return Value(RWScriptableObject::Of(*object));
  }
  if (auto* sprite = object->GetComponent<AsciiSprite>()) {
    if (!ScriptArgs::IsInt(a, 1) || !ScriptArgs::IsInt(a, 2)) {
      engine::World::Get().Destroy(object);
      throw engine::InvalidCastError("Specified cast is not valid.");
    }
    sprite->pivotX = -a[1].AsInt();
    sprite->pivotY = -a[2].AsInt();
    Running().AddObject(sprite);
    return Value(RWScriptableObject::Of(*object));
  }
  return Value();
}

Value RWLevel::Remove(ValueList& a) {
  constexpr std::u16string_view error = u"level.Remove expects an object or object id.";
  if (a.empty()) ScriptArgs::Fail(error);
  RWScriptableObject* scriptable = nullptr;
  if (a[0].IsString()) {
    for (const auto& c : Running().characters) {
      if (Character* character = c.get(); character && character->instanceId == a[0].AsString()) {
        scriptable = RWScriptableObject::From(character->rwObject());
        break;
      }
    }
    if (!scriptable) return Value();
  } else if (a[0].IsObject()) {
    scriptable = RWScriptableObject::From(a[0]);
  } else {
    return Value();
  }
  if (!scriptable) ScriptArgs::Fail(error);
  if (auto* character = scriptable->GetComponent<Character>()) {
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
  updateCallbacks.push_back(callback);
  return Value();
}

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

Value RWLevel::FindAllEnemies() {
  auto array = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  for (const auto& e : Running().enemies) {
    Enemy* enemy = e.get();
    if (!enemy) continue;
    if (auto* scriptable = enemy->GetComponent<RWScriptableObject>()) array->Add(Value(scriptable->Target()));
  }
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(array.get()));
}

Value RWLevel::SetCompletable(ValueList& a, Runeweave::InvocationContext& c) {
  if (a.empty()) ScriptArgs::Fail(u"level.SetCompletable expects at least 1 parameter.");
  if (a[0].IsNull()) {
    Running().completable = nullptr;
    return Value();
  }
  if (a[0].IsBool()) {
    const bool answer = a[0].AsBool();
    Running().completable = [answer] { return answer; };
    return Value();
  }
  std::vector<Value> parameters;
  if (a.size() > 1) {
    auto* array = dynamic_cast<Runeweave::RuneweaveArray*>(a[1].ObjectOrNull());
    if (!array) ScriptArgs::Fail(u"Invalid callback parameters: array expected.");
    parameters = array->Items();
  }
  ScriptCallback callback(a[0], c);
  if (!callback) ScriptArgs::Fail(u"Invalid callback for level.SetCompletable");
  Running().completable = [callback, parameters] {
    const Value result = callback.executable->Execute(*callback.function, parameters, nullptr);
    if (!result.IsBool()) throw engine::InvalidCastError("Specified cast is not valid.");
    return result.AsBool();
  };
  return Value();
}

namespace {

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
    const Item* prototype = ItemFactory::GetPrefabForId(id);
    return Value(prototype ? prototype->GetName() : id);
  });
  machine.RegisterGlobal(u"Item", Value(Runeweave::Ref<RuneweaveObject>(item.get())));

  auto particle = MakeRef<RuneweaveObject>(u"Particle", nullptr);
  particle->DeclareFunction(u"Clear", [](ValueList&, Runeweave::InvocationContext&) {
    GameStates* game = GameStates::Singleton();
    if (AsciiParticleLayer* layer = game ? game->gameParticleLayer.get() : nullptr) layer->RecycleAllParticles();
    return Value();
  });
  machine.RegisterGlobal(u"Particle", Value(Runeweave::Ref<RuneweaveObject>(particle.get())));
}

}  // namespace glyphrun
