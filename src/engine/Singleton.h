// Controllers that exist once: a component class that also derives from Singleton<Self>
// registers itself just before its Awake and clears itself when destroyed (only when it is
// still the registered one). instance() reads null from the moment it is destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class World;

namespace detail {

class SingletonBase {
 public:
  virtual ~SingletonBase() = default;

 private:
  friend class engine::World;
  virtual void RegisterSingleton(Component* self) = 0;
  virtual void UnregisterSingleton(const Component* self) = 0;
};

struct SingletonSlot {
  virtual ~SingletonSlot() = default;
  virtual void Clear() = 0;
};
// Slots are kept for Singletons::ResetAll.
void AddSingletonSlot(SingletonSlot* slot);

}  // namespace detail

template <class T>
class Singleton : public detail::SingletonBase {
 public:
  [[nodiscard]] static T* instance() {
    const Slot& s = GetSlot();
    return s.handle ? s.typed : nullptr;
  }

 private:
  struct Slot : detail::SingletonSlot {
    Handle<Component> handle;
    T* typed = nullptr;
    const Component* self = nullptr;
    void Clear() override {
      handle.reset();
      typed = nullptr;
      self = nullptr;
    }
  };
  static Slot& GetSlot() {
    static Slot* slot = [] {
      auto* s = new Slot;  // reachable for the whole run; never destroyed during exit
      detail::AddSingletonSlot(s);
      return s;
    }();
    return *slot;
  }
  void RegisterSingleton(Component* self) override {
    Slot& s = GetSlot();
    s.handle = Handle<Component>(self);
    s.typed = static_cast<T*>(this);
    s.self = self;
  }
  void UnregisterSingleton(const Component* self) override {
    Slot& s = GetSlot();
    if (s.self == self) s.Clear();
  }
};

class Singletons {
 public:
  // Clears every registration (tests).
  static void ResetAll();
};

}  // namespace engine
