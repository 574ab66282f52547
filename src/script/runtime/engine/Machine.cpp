// The machine's engine component.
#include "script/runtime/engine/Machine.h"

#include "script/HostLog.h"
#include "script/runtime/Machine.h"

namespace Runeweave::Runtime::Engine {

Machine::Machine() = default;

// The flag is checked before instance is touched, because the pointer may outlive its machine. The
// machine drops its link only if that link still names this component. An owned machine is
// destroyed after this body, so it has forgotten the component by then.
Machine::~Machine() {
  const std::shared_ptr<const std::atomic<bool>> alive = instanceAlive.lock();
  if (instance && alive && alive->load() && instance->Component() == this) instance->ForgetComponent();
}

void Machine::Start() {
  if (instance) return;
  owned_ = std::make_unique<Runeweave::Machine>(this);
  instance = owned_.get();
}

void Mailbox::Post(std::function<void()> callback) {
  std::lock_guard lock(lock_);
  callbacks_.push_back(std::move(callback));
  count_.store(callbacks_.size(), std::memory_order_release);
}

void Mailbox::Drain() {
  if (count_.load(std::memory_order_acquire) == 0) return;
  std::lock_guard lock(lock_);
  // A callback may post again on this thread, which the recursive lock allows. That can move the
  // vector's storage, so the loop counts by index and moves each callback out before running it.
  for (std::size_t i = 0; i < callbacks_.size(); ++i) {
    std::function<void()> callback = std::move(callbacks_[i]);
    if (!callback) continue;
    try {
      callback();
    } catch (const std::exception& e) {
      HostLog::Write(engine::LogSeverity::Error, std::string("A queued callback failed: ") + e.what());
    } catch (...) {
      HostLog::Write(engine::LogSeverity::Error, "A queued callback failed.");
    }
  }
  callbacks_.clear();
  count_.store(0, std::memory_order_release);
}

}  // namespace Runeweave::Runtime::Engine
