// The component through which scripts reach a game object: it binds the script members of every
// component on its object into one binding object, its Target, which reads as null once the
// component is destroyed. The same binder declares the members of objects that bind themselves.
#pragma once

#include "engine/Component.h"
#include "script/expose/RuneweaveMembers.h"
#include "script/types/RefCounted.h"
#include "script/types/RuneweaveObject.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class RWScriptableObject : public engine::Component {
 public:
  RWScriptableObject();

  void Awake() override { Load(); }
  void OnDestroy() override;

  // Declares every member `obj` offers on `target`: all functions (a later function of a
  // name replaces an earlier one), then all getters, then all setters. The first failure ends
  // the binding and propagates; what was declared before it stays.
  static void Bind(IRuneweaveBindable& obj, Runeweave::RuneweaveObject& target);
  static void Declare(const RuneweaveMembers& members, Runeweave::RuneweaveObject& target);

  // Binds every component of its object, in their order, once; then records itself on the
  // target as the native entry "scriptable".
  void Load();
  // A component added after the object was loaded.
  void LoadComponent(engine::Component& component);

  [[nodiscard]] const Runeweave::Ref<Runeweave::RuneweaveObject>& Target() const { return target_; }

  // The binding object of a game object, adding the component when it has none.
  [[nodiscard]] static Runeweave::Ref<Runeweave::RuneweaveObject> Of(engine::GameObject& object);
  // The component behind a binding object that a script handed back, or null.
  [[nodiscard]] static RWScriptableObject* From(const Runeweave::Value& value);

 private:
  Runeweave::Ref<Runeweave::RuneweaveObject> target_;
  bool loaded_ = false;
};

}  // namespace glyphrun
