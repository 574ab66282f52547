// The completion queue.
#include "engine/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
// Holds completions posted from any thread until Drain runs them on its caller's thread in posting
// order. The mutex guards the list only, never the running of the work.
struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};
QueueState& Queue() {
  static QueueState* q = new QueueState;  // outlives static destruction: workers may still post
  return *q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  // Calling an empty std::function would throw during the drain.
  if (!work) return;
  QueueState& q = Queue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    QueueState& q = Queue();
    std::lock_guard lock(q.mutex);
    // Taking the whole list and unlocking before the work runs lets a completion call Post without
    // deadlock.
    batch.swap(q.items);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Write(LogSeverity::Error, std::string("Exception in a queued completion: ") + e.what());
    }
  }
}

std::size_t MainThreadQueue::Pending() {
  QueueState& q = Queue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThreadQueue::Clear() {
  // Declared before the lock, so the dropped functions are destroyed after the mutex is released.
  std::vector<std::function<void()>> dropped;
  QueueState& q = Queue();
  std::lock_guard lock(q.mutex);
  dropped.swap(q.items);
}

}  // namespace engine
