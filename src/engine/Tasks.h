// Work that spans frames (fades, waits, retries): a step function run once per frame, in
// World::Frame after Update, until it returns false, is stopped, or its owner is destroyed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Object;
struct Lifetime;

namespace detail {
struct TaskState;
}

class TaskHandle {
 public:
  TaskHandle() = default;
  // Ends the task before its next step (safe from inside its own step).
  void Stop();
  [[nodiscard]] bool running() const;

 private:
  friend class Tasks;
  explicit TaskHandle(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState> state_;
};

class Tasks {
 public:
  // The owner (an object or component, or null for none) ends the task when destroyed.
  // A task started before this frame's task phase first steps in it; one started during
  // the phase first steps in the next frame.
  static TaskHandle Start(const Object* owner, std::function<bool()> step);
  // Calls fn once, in the first frame after this one in which the scaled time counted
  // since the call reaches the delay.
  static TaskHandle Delay(const Object* owner, float seconds, std::function<void()> fn);
  // The same on unscaled time (runs while the time scale is 0).
  static TaskHandle DelayRealtime(const Object* owner, float seconds, std::function<void()> fn);
  // Calls fn once, in the next frame.
  static TaskHandle NextFrame(const Object* owner, std::function<void()> fn);

  // Called by World::Frame. A step that throws is logged and its task ends.
  static void RunFrame();
  static void Clear();
  [[nodiscard]] static std::size_t Count();
};

}  // namespace engine
