// A pool of reusable run-time objects (scopes, contexts, argument lists): a stack of idle ones
// and ownership of every one it made. It never refuses: the initial size is a prefill.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "script/HostLog.h"
#include "script/types/RefCounted.h"

namespace Runeweave::Util {

// Pooled types carry the pool that made them, so a return is checked without a lookup.
struct Poolable {
  const void* poolOwner = nullptr;
};

template <class T>
class Pool {
 public:
  using CreateObject = std::function<T*()>;
  // A plain function: it runs at every return, so no wrapper call in between.
  using ResetObject = void (*)(T&);

  Pool(CreateObject create, ResetObject reset) : Create(std::move(create)), Reset(reset) {}
  Pool(CreateObject create, ResetObject reset, std::size_t initialCapacity) : Pool(std::move(create), reset) {
    FillTo(initialCapacity);
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  void FillTo(std::size_t count) {
    if (count > pool_.size()) {
      pool_.reserve(count);
      managed_.reserve(managed_.size() + (count - pool_.size()));
    }
    while (pool_.size() < count) {
      pool_.push_back(Make());
      ++idle_;
    }
  }

  [[nodiscard]] T* Get() {
    if (idle_ == 0) return Make();
    T* t = pool_.back();
    pool_.pop_back();
    --idle_;
    return t;
  }

  // Counts one object as taken without handing it out: the pool then makes and takes what a
  // Get would have made and taken (a caller that needs no object still leaves the pool as a
  // Get and a later Return would). LetGo ends one hold.
  void Hold() {
    if (idle_ == 0) [[unlikely]]
      pool_.push_back(Make());
    else
      --idle_;
  }
  void LetGo() { ++idle_; }
  // The object one hold counts, handed out after all: the hold becomes a Get, and a Return
  // ends it.
  [[nodiscard]] T* TakeHeld() {
    T* t = pool_.back();
    pool_.pop_back();
    return t;
  }

  // An object this pool did not make is logged and pooled all the same; the pool then keeps a
  // count of it when it is counted, and otherwise its owner must keep it alive.
  void Return(T* t) {
    if (t->poolOwner != this) [[unlikely]]
      Adopt(t);
    pool_.push_back(t);
    ++idle_;
    Reset(*t);
  }

  [[nodiscard]] std::size_t IdleCount() const { return idle_; }
  [[nodiscard]] std::size_t ManagedCount() const { return managed_.size(); }

  CreateObject Create;
  ResetObject Reset;

 private:
  [[gnu::noinline]] void Adopt(T* t) {
    HostLog::Write(engine::LogSeverity::Error, "An unmanaged object is being returned to the pool.");
    adopted_.push_back(Adopted(t));
  }

  using Holder = std::conditional_t<std::is_base_of_v<RefCounted, T>, Ref<T>, std::unique_ptr<T>>;
  using Adopted = std::conditional_t<std::is_base_of_v<RefCounted, T>, Ref<T>, T*>;

  T* Make() {
    T* t = Create();
    t->poolOwner = this;
    managed_.push_back(Holder(t));
    return t;
  }

  std::vector<T*> pool_;
  // The pooled objects no hold counts: the idle ones a Get can hand out (a count, so that a
  // hold, once a script call, reads no vector).
  std::size_t idle_ = 0;
  std::vector<Holder> managed_;
  std::vector<Adopted> adopted_;
};

}  // namespace Runeweave::Util
