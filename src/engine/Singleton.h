// Controllers that exist once: a component class that also derives from Singleton<Self>
// registers itself just before its Awake and clears itself when destroyed (only when it is
// still the registered one). instance() reads null from the moment it is destroyed.
// A type the game's start-up promises to make can be marked expected: once the game turns
// the reports on, reading it while none exists logs one error naming it.
#pragma once

#include <string>
#include <vector>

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
  [[nodiscard]] virtual bool Exists() const = 0;
  // Set by Singletons::Expect: the type's name for the report.
  std::string expectedName;
  bool reported = false;
};
// Slots are kept for Singletons::ResetAll and the expected list.
void AddSingletonSlot(SingletonSlot* slot);
extern bool missingReportsOn;
// Logs the missing type once.
void ReportMissing(SingletonSlot& slot);

}  // namespace detail

template <class T>
class Singleton : public detail::SingletonBase {
 public:
  [[nodiscard]] static T* instance() {
    Slot& s = GetSlot();
    if (s.handle) return s.typed;
    if (detail::missingReportsOn && !s.expectedName.empty() && !s.reported) detail::ReportMissing(s);
    return nullptr;
  }

 private:
  friend class Singletons;
  struct Slot : detail::SingletonSlot {
    Handle<Component> handle;
    T* typed = nullptr;
    const Component* self = nullptr;
    void Clear() override {
      handle.reset();
      typed = nullptr;
      self = nullptr;
    }
    [[nodiscard]] bool Exists() const override { return static_cast<bool>(handle); }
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
  // Clears every registration and turns the missing reports off (tests).
  static void ResetAll();
  // Marks T as made by the game's start-up, under the name the report gives.
  template <class T>
  static void Expect(const char* name) {
    Singleton<T>::GetSlot().expectedName = name;
  }
  // From now on a read of an expected type that does not exist logs one error. Turning the
  // reports on first reports every expected type that is missing at that moment.
  static void ReportMissing(bool on);
  // The names of the expected types that have no instance now.
  [[nodiscard]] static std::vector<std::string> MissingExpected();
};

}  // namespace engine
