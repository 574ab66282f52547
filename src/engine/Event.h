// Multicast events with the semantics the game relies on: handlers run in subscription
// order; subscribing or unsubscribing during a raise takes effect from the next raise (the
// raise walks a snapshot); a handler may raise the same event again; a handler whose owner
// is destroyed is skipped from that moment, even in the middle of a raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "engine/Object.h"

namespace engine {

// Identifies one subscription for Unsubscribe; 0 is none.
struct Subscription {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Subscription a, Subscription b) { return a.id == b.id; }
};

namespace detail {
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual bool Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes when it goes out of scope; harmless when the event is already gone.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(std::weak_ptr<detail::EventCoreBase> core, Subscription s)
      : core_(std::move(core)), sub_(s) {}
  ScopedSubscription(ScopedSubscription&& other) noexcept
      : core_(std::move(other.core_)), sub_(std::exchange(other.sub_, {})) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
      Unsubscribe();
      core_ = std::move(other.core_);
      sub_ = std::exchange(other.sub_, {});
    }
    return *this;
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { Unsubscribe(); }

  void Unsubscribe() {
    if (auto core = core_.lock(); core && sub_) core->Remove(sub_.id);
    core_.reset();
    sub_ = {};
  }
  [[nodiscard]] Subscription subscription() const { return sub_; }

 private:
  std::weak_ptr<detail::EventCoreBase> core_;
  Subscription sub_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) { return core_->Add(std::move(handler), nullptr); }
  // Ends by itself when the owner (an object or component) is destroyed. A null owner
  // throws NullReferenceError; an already destroyed owner subscribes nothing.
  Subscription Subscribe(const Object* owner, Handler handler) {
    if (!owner) throw NullReferenceError();
    if (!owner->alive()) return {};
    return core_->Add(std::move(handler), owner->lifetime());
  }
  [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler) {
    return ScopedSubscription(core_, Subscribe(std::move(handler)));
  }
  // Owned as Subscribe(owner, ...) is, and released early when the token goes.
  [[nodiscard]] ScopedSubscription SubscribeScoped(const Object* owner, Handler handler) {
    return ScopedSubscription(core_, Subscribe(owner, std::move(handler)));
  }
  // False when the subscription was not (or no longer) there.
  bool Unsubscribe(Subscription s) { return s && core_->Remove(s.id); }
  void Clear() { core_->Replace(std::make_shared<const List>()); }

  // Exceptions from a handler propagate and the later handlers do not run.
  void Raise(Args... args) const {
    const std::shared_ptr<Core> core = core_;  // keeps the list even if the event dies meanwhile
    const std::shared_ptr<const List> snapshot = core->list;
    bool sawDead = false;
    for (const Entry& e : *snapshot) {
      if (e.owner && !e.owner->alive) {
        sawDead = true;
        continue;
      }
      e.handler(args...);
    }
    if (sawDead) core->PruneDead();
  }

  // Live subscriptions.
  [[nodiscard]] std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : *core_->list) n += !e.owner || e.owner->alive;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    std::shared_ptr<const Lifetime> owner;  // null: no owner
  };
  using List = std::vector<Entry>;

  // Copy on write: a raise in progress keeps walking the list it started with.
  struct Core : detail::EventCoreBase {
    std::shared_ptr<const List> list = std::make_shared<const List>();
    std::uint64_t nextId = 1;

    Subscription Add(Handler handler, std::shared_ptr<const Lifetime> owner) {
      if (!handler) return {};
      // The copy leaves out the handlers of destroyed owners: an event that is seldom raised
      // (a static one that outlives many sessions) would otherwise keep them all.
      auto next = std::make_shared<List>();
      next->reserve(list->size() + 1);
      for (const Entry& e : *list) {
        if (!e.owner || e.owner->alive) next->push_back(e);
      }
      const std::uint64_t id = nextId++;
      next->push_back(Entry{id, std::move(handler), std::move(owner)});
      Replace(std::move(next));
      return Subscription{id};
    }
    bool Remove(std::uint64_t id) override {
      auto next = std::make_shared<List>();
      next->reserve(list->size());
      bool found = false;
      for (const Entry& e : *list) {
        if (e.id == id) {
          found = true;
        } else {
          next->push_back(e);
        }
      }
      if (found) Replace(std::move(next));
      return found;
    }
    void PruneDead() {
      auto next = std::make_shared<List>();
      for (const Entry& e : *list) {
        if (!e.owner || e.owner->alive) next->push_back(e);
      }
      if (next->size() != list->size()) Replace(std::move(next));
    }
    void Replace(std::shared_ptr<const List> next) {
      // The old list may hold the handler being run right now; the raise owns a copy.
      list = std::move(next);
    }
  };

  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
