// Shared ownership for the language's values: an intrusive count (not atomic: values belong to
// the thread that runs the machine) and the pointer Ref<T> that holds one count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Runeweave {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void Retain() const noexcept { ++refs_; }
  void Release() const noexcept {
    if (--refs_ == 0) Destroy(this);
  }
  [[nodiscard]] std::uint32_t RefCount() const noexcept { return refs_; }

 protected:
  virtual ~RefCounted() = default;

 private:
  // Deletes without recursing: a value freed while another is being freed waits in a list, so
  // a chain of a million objects is freed in a loop, not a million nested destructors.
  static void Destroy(const RefCounted* p) noexcept;

  mutable std::uint32_t refs_ = 0;
};

// Holds one count of a RefCounted; null by default. Objects of these types are made with
// MakeRef (never on the stack), so the last Ref that lets go deletes them.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->Retain();
  }
  Ref(const Ref& other) noexcept : Ref(other.p_) {}
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) noexcept : Ref(static_cast<T*>(other.get())) {}  // NOLINT
  template <class U>
  Ref(Ref<U>&& other) noexcept : p_(other.Detach()) {}  // NOLINT
  ~Ref() {
    if (p_) p_->Release();
  }
  Ref& operator=(const Ref& other) noexcept {
    Ref(other).swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    Ref(std::move(other)).swap(*this);
    return *this;
  }
  Ref& operator=(std::nullptr_t) noexcept {
    Ref().swap(*this);
    return *this;
  }

  [[nodiscard]] T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  void swap(Ref& other) noexcept { std::swap(p_, other.p_); }
  // Gives up the count without releasing it.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(p_, nullptr); }

  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
[[nodiscard]] Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace Runeweave
