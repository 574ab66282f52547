// Binding game objects for scripts.
#include "script/expose/RWScriptableObject.h"

#include "engine/GameObject.h"

namespace glyphrun {

using Runeweave::MakeRef;
using Runeweave::Ref;
using Runeweave::RuneweaveObject;

// Gathers the script members of a game object's components and declares them on one binding
// object. That target exists from construction, so it can be handed out before Load fills it. Load
// also leaves a handle on the target, which From follows back to the component until OnDestroy
// marks the target destroyed.
RWScriptableObject::RWScriptableObject() : target_(MakeRef<RuneweaveObject>(std::u16string(), nullptr)) {}

void RWScriptableObject::OnDestroy() {
  target_->SetDestroyed(true);
}

void RWScriptableObject::Declare(const RuneweaveMembers& members, RuneweaveObject& target) {
  for (const auto& f : members.functions) target.DeclareFunction(f.name, f.call);
  for (const auto& g : members.getters) target.DeclareGetter(g.name, g.call);
  for (const auto& s : members.setters) target.DeclareSetter(s.name, s.call);
}

void RWScriptableObject::Bind(IRuneweaveBindable& obj, RuneweaveObject& target) {
  RuneweaveMembers members;
  obj.CollectRuneweaveMembers(members);
  Declare(members, target);
}

void RWScriptableObject::Load() {
  if (loaded_) return;
  // Set before collecting, so a Load reached again from within returns at once instead of
  // declaring twice.
  loaded_ = true;
  RuneweaveMembers members;
  // All components fill one list first: with two of them, the second's functions are declared
  // before the first's getters.
  for (const auto& component : gameObject().components()) {
    if (auto* bindable = dynamic_cast<IRuneweaveBindable*>(component.get())) {
      bindable->CollectRuneweaveMembers(members);
    }
  }
  Declare(members, *target_);
  target_->SetNative(u"scriptable", engine::Handle<RWScriptableObject>(this));
}

void RWScriptableObject::LoadComponent(engine::Component& component) {
  if (auto* bindable = dynamic_cast<IRuneweaveBindable*>(&component)) Bind(*bindable, *target_);
}

Ref<RuneweaveObject> RWScriptableObject::Of(engine::GameObject& object) {
  auto* scriptable = object.GetComponent<RWScriptableObject>();
  if (!scriptable) scriptable = object.AddComponent<RWScriptableObject>();
  return scriptable->Target();
}

// Gives null for a value that is no object, a destroyed target, or an object without the entry
// Load records.
RWScriptableObject* RWScriptableObject::From(const Runeweave::Value& value) {
  RuneweaveObject* object = value.ObjectOrNull();
  if (!object || object->Destroyed()) return nullptr;
  auto* entry = object->GetNative<engine::Handle<RWScriptableObject>>(u"scriptable");
  return entry ? entry->get() : nullptr;
}

}  // namespace glyphrun
