// The base of every behaviour attached to a scene object, with the engine's life cycle:
// Awake when created, OnEnable, Start before the first Update, Update and LateUpdate each
// frame, OnDisable and OnDestroy when destroyed. See README.md for the exact order.
#pragma once

#include <string>

#include "engine/Errors.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class TemplateFields;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // When the component is created (for an inactive object: when it first becomes active).
  virtual void Awake() {}
  virtual void OnEnable() {}
  // On the first frame after creation in which the component is enabled and active.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Fields set on the object template, read before Awake when built from a template.
  virtual void ReadFields(const TemplateFields& /*fields*/) {}

  // Throws NullReferenceError before the component is attached (in its constructor).
  [[nodiscard]] GameObject& gameObject() const {
    if (!gameObject_) throw NullReferenceError("The component is not attached to an object yet.");
    return *gameObject_;
  }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const std::string& name() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  // OnEnable/OnDisable run when this changes while the object is active.
  void SetEnabled(bool value);
  [[nodiscard]] bool isActiveAndEnabled() const;

  [[nodiscard]] Handle<Component> handle() { return Handle<Component>(this); }

  // Shorthands for the same calls on the owning object.
  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // The registered type name, else the C++ type name; used in log entries.
  [[nodiscard]] std::string TypeName() const;

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentRegistry;

  GameObject* gameObject_ = nullptr;
  const char* registeredType_ = nullptr;
  int updateSlot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool finalized_ = false;     // OnDisable/OnDestroy of destruction ran
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
