// A scene object: a name, an active flag, a transform in the hierarchy and the components
// that give it behaviour. Objects are made and owned by the World (or built from templates).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class World;
struct Template;

class GameObject : public Object {
 public:
  ~GameObject() override;

  std::string name;
  // The template this object was built from (null for objects made in code); clones use it.
  const Template* sourceTemplate = nullptr;

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents.
  [[nodiscard]] bool activeInHierarchy() const;
  // OnEnable/OnDisable (and a first Awake) run for the objects whose state changes.
  void SetActive(bool value);

  // Awake and OnEnable run at once when the object is active; Start on the next frame.
  // Throws NullReferenceError on a destroyed object.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // Components of a type (or a derived type); destroyed ones are never returned.
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first; inactive objects only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred to the end of the frame, like World::Destroy.
  void RemoveComponent(Component* component);

  // A direct child by name (or a "/" path of names); FindInChildren searches all descendants.
  [[nodiscard]] GameObject* Find(std::string_view childName) const;
  [[nodiscard]] GameObject* FindInChildren(std::string_view name) const;

  [[nodiscard]] Handle<GameObject> handle() { return Handle<GameObject>(this); }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  friend class Templates;

  explicit GameObject(std::string objectName);
  // Takes ownership; with awaken, runs Awake/OnEnable when the object is active.
  Component* Attach(std::unique_ptr<Component> component, bool awaken);
  void ThrowIfDestroyed() const;
  // Calls out(component) in search order until it returns false; false when stopped.
  template <class T, class Out>
  bool CollectInChildren(bool includeInactive, Out& out) const;

  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  ThrowIfDestroyed();
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  Attach(std::move(component), true);
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class Out>
bool GameObject::CollectInChildren(bool includeInactive, Out& out) const {
  if (!alive() || (!includeInactive && !activeInHierarchy())) return true;
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (!out(t)) return false;
    }
  }
  for (const Transform* child : transform_.children_) {
    if (!child->gameObject().CollectInChildren<T>(includeInactive, out)) return false;
  }
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto take = [&](T* t) {
    found = t;
    return false;
  };
  CollectInChildren<T>(includeInactive, take);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  auto add = [&](T* t) {
    out.push_back(t);
    return true;
  };
  CollectInChildren<T>(includeInactive, add);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* c = t->gameObject().template GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine
