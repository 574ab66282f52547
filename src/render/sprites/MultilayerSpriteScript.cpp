// A layered sprite's members as scripts see them: reading, adding and removing layers, and
// reaching a child object by name.
#include <stdexcept>
#include <string>

#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

// Binds a layered sprite's layer list and child lookup to functions that take a script's argument
// list and answer with a script value. CollectRuneweaveMembers registers them after the base
// sprite's own members. The layer functions work directly on additionalLayers, so an index is a
// position in that list and shifts when an earlier layer is removed. Layers are held as handles:
// an entry can outlast its sprite, and reading such an entry gives a default Value, not an error.
Value MultilayerSprite::GetLayer(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  // These two are the platform's general errors, not the language's own.
  if (!ScriptArgs::IsInt(args, 0)) throw std::runtime_error("GetLayer requires an index parameter.");
  const int32_t index = args[0].AsInt();
  if (index < 0 || index >= static_cast<int32_t>(additionalLayers.size()))
    throw std::runtime_error("GetLayer layer index is out of bounds.");
  AsciiSprite* layer = additionalLayers[static_cast<std::size_t>(index)].get();
  return layer ? layer->rwObject() : Value();
}

// Text builds a new child object with its own sprite, while an object that already has a sprite is
// listed as it is, without a change of parent. Either way the script gets the object back, and
// adding the same object twice gives it two entries.
Value MultilayerSprite::AddLayer(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  constexpr std::u16string_view error = u"AddLayer requires a sprite or ascii art string parameter.";
  if (args.empty()) ScriptArgs::Fail(error);
  AsciiSprite* layer = nullptr;
  Value result;
  if (args[0].IsString()) {
    engine::GameObject* child = engine::World::Get().CreateGameObject("Sprite");
    child->transform().SetParent(&gameObject().transform());
    layer = child->AddComponent<AsciiSprite>();
    layer->Load(ScriptArgs::WithLineBreaks(args[0].AsString()));
    result = Value(RWScriptableObject::Of(*child));
  } else if (RWScriptableObject* scriptable = RWScriptableObject::From(args[0])) {
    layer = scriptable->GetComponent<AsciiSprite>();
    result = Value(scriptable->Target());
  }
  // The layer is still null when the argument is neither text nor a scriptable object, or when the
  // object has no sprite. Failing here comes before the list is touched.
  if (!layer) ScriptArgs::Fail(error);
  additionalLayers.push_back(layer->handle());
  return result;
}

Value MultilayerSprite::RemoveLayer(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  if (args.empty()) ScriptArgs::Fail(u"RemoveLayer requires a sprite parameter.");
  if (args[0].IsInt()) {
    const int32_t index = args[0].AsInt();
    if (index < 0 || index >= static_cast<int32_t>(additionalLayers.size()))
      throw engine::IndexOutOfRangeError("Index was out of range.");
    // Drops the list entry only; the layer's object is not destroyed here. Later layers move down
    // by one: with A, B, C, removing index 1 leaves C at index 1.
    additionalLayers.erase(additionalLayers.begin() + index);
    return Value();
  }
  RWScriptableObject* scriptable = RWScriptableObject::From(args[0]);
  if (!scriptable) ScriptArgs::Fail(u"Invalid layer parameter for RemoveLayer.");
  const AsciiSprite* sprite = scriptable->GetComponent<AsciiSprite>();
  // The null test on sprite matters: without it, an object that has no sprite would match the
  // first entry whose handle resolves to null. Only the first match goes, and an object that is no
  // layer changes nothing.
  for (auto it = additionalLayers.begin(); sprite && it != additionalLayers.end(); ++it) {
    if (it->get() == sprite) {
      additionalLayers.erase(it);
      break;
    }
  }
  return Value();
}

Value MultilayerSprite::GetChild(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  // A missing or non-text name gives the same default Value as a name that finds no child, so a
  // script can probe without handling an error.
  if (!ScriptArgs::IsString(args, 0)) return Value();
  engine::Transform* child = gameObject().transform().Find(engine::Utf16ToUtf8(args[0].AsString()));
  return child ? Value(RWScriptableObject::Of(child->gameObject())) : Value();
}

void MultilayerSprite::CollectRuneweaveMembers(RuneweaveMembers& m) {
  AsciiSprite::CollectRuneweaveMembers(m);
  m.AddFunction(u"GetLayer", this, &MultilayerSprite::GetLayer);
  m.AddFunction(u"AddLayer", this, &MultilayerSprite::AddLayer);
  m.AddFunction(u"RemoveLayer", this, &MultilayerSprite::RemoveLayer);
  m.AddFunction(u"GetChild", this, &MultilayerSprite::GetChild);
}

}  // namespace glyphrun
