// Scene objects: activation, component ownership and lookup by name.
#include "engine/GameObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/Errors.h"
#include "engine/World.h"

namespace engine {

// Keeps an object's own active flag, its list of components and the searches among its children,
// and leaves registering, waking and destroying to the World. Whether an object counts as active
// depends on its ancestors too, so it is worked out on each call and not stored.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent_) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Compared before and after the change: under an inactive parent both are false, so only the
  // flag changes and the World is not told.
  const bool before = activeInHierarchy();
  activeSelf_ = value;
  const bool after = activeInHierarchy();
  if (before != after && alive()) World::Get().ActivationChanged(this, after);
}

void GameObject::ThrowIfDestroyed() const {
  if (!alive()) {
    throw NullReferenceError("The object '" + name +
                             "' has been destroyed but you are still trying to access it.");
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool awaken) {
  Component* c = component.get();
  // The owner is set before the trace and the World see the component.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (ComponentRegistry::attachedTrace) ComponentRegistry::attachedTrace(*c);
  World& world = World::Get();
  world.Register(c);
  if (awaken && activeInHierarchy()) world.Awaken(c);
  return c;
}

void GameObject::RemoveComponent(Component* component) {
  if (component && &component->gameObject() == this) World::Get().Destroy(component);
}

GameObject* GameObject::Find(std::string_view childName) const {
  Transform* t = transform_.Find(childName);
  return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view childName) const {
  // Depth-first: a match deep under the first child wins over a later direct child. A destroyed
  // child is skipped with its whole subtree.
  for (const Transform* child : transform_.children_) {
    GameObject& o = child->gameObject();
    if (!o.alive()) continue;
    if (o.name == childName) return &o;
    if (GameObject* deeper = o.FindInChildren(childName)) return deeper;
  }
  return nullptr;
}

}  // namespace engine
