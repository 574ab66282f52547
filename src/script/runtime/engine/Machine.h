// The engine component of a machine: work finished on other threads (worker compiles) comes
// back to the main thread through its callback list, which it drains every frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Component.h"

namespace Runeweave {
class Machine;
}

namespace Runeweave::Runtime::Engine {

// The locked callback list; shared, so a worker can post to it after the component is gone.
class Mailbox {
 public:
  // Thread-safe.
  void Post(std::function<void()> callback);
  // Runs every queued callback in order, those queued meanwhile included; a callback that
  // throws is logged and the rest still run. No lock is taken when nothing waits.
  void Drain();
  [[nodiscard]] std::size_t Pending() const { return count_.load(std::memory_order_acquire); }

 private:
  std::recursive_mutex lock_;
  std::vector<std::function<void()>> callbacks_;
  std::atomic<std::size_t> count_{0};
};

class Machine : public engine::Component {
 public:
  Machine();
  ~Machine() override;

  // Makes a machine of its own when it has none.
  void Start() override;
  void Update() override { Drain(); }

  // Thread-safe.
  void Post(std::function<void()> callback) { mailbox_->Post(std::move(callback)); }
  void Drain() { mailbox_->Drain(); }
  [[nodiscard]] std::size_t Pending() const { return mailbox_->Pending(); }
  [[nodiscard]] const std::shared_ptr<Mailbox>& GetMailbox() const { return mailbox_; }

  // Its machine; cleared when the machine goes.
  Runeweave::Machine* instance = nullptr;
  // Set while that machine lives: a machine that goes after this component was marked
  // destroyed (a world reset) cannot clear `instance` any more.
  std::weak_ptr<const std::atomic<bool>> instanceAlive;

 private:
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::unique_ptr<Runeweave::Machine> owned_;
};

}  // namespace Runeweave::Runtime::Engine
