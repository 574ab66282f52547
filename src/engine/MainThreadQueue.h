// Work finished elsewhere (worker threads, asynchronous loads) hands its completion to the
// main thread through this queue; World::Frame drains it at the start of each frame.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
 public:
  // Thread-safe. Runs on the main thread during the next drain (never inside this call).
  static void Post(std::function<void()> work);
  // Runs what was queued before the call; work posted meanwhile waits for the next drain.
  // Exceptions are logged and the rest still runs.
  static void Drain();
  [[nodiscard]] static std::size_t Pending();
  static void Clear();
};

}  // namespace engine
