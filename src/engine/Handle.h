// A weak reference to a scene object or component: reads as null once its target is
// destroyed, so code that acts "if it still exists" tests the handle, never a raw pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Errors.h"
#include "engine/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
  explicit Handle(T* target) : target_(target) {
    // Qualified: a component may have a member of its own named lifetime.
    if (target) life_ = target->Object::lifetime();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(
      const Handle<U>& other)  // NOLINT: upcasts are implicit, as for pointers
      : target_(other.target_), life_(other.life_) {}

  // The target, or nullptr once it is destroyed (or when the handle never had one).
  [[nodiscard]] T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  void reset() {
    target_ = nullptr;
    life_.reset();
  }

  // A handle of a derived type, null when the target is not one.
  template <class U>
  [[nodiscard]] Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  // Destroyed targets compare equal to null and to each other, as null references do.
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Handle& a, const T* p) { return a.get() == p; }

 private:
  template <class U>
  friend class Handle;

  T* Checked() const {
    T* p = get();
    if (!p) throw NullReferenceError();
    return p;
  }

  T* target_ = nullptr;
  std::shared_ptr<const Lifetime> life_;
};

// Handle of an object, typed as the object's own class.
template <class T>
[[nodiscard]] Handle<T> MakeHandle(T* target) {
  return Handle<T>(target);
}

}  // namespace engine
