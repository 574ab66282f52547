// Per-frame tasks.
#include "engine/Tasks.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

namespace detail {
// Keeps one process-wide list of tasks and steps the live ones on each RunFrame call. Start shares
// a TaskState between the list and the returned handle, so Stop only sets a flag that the runner
// reads later. Delays are ordinary tasks whose step returns true until their moment comes.
struct TaskState {
  std::function<bool()> step;
  std::shared_ptr<const Lifetime> owner;  // null: no owner
  bool stopped = false;
};
}  // namespace detail

namespace {

std::vector<std::shared_ptr<detail::TaskState>>& List() {
  // Allocated once and not deleted, so the list stays usable during static destruction.
  static auto* list = new std::vector<std::shared_ptr<detail::TaskState>>;
  return *list;
}

bool Finished(const detail::TaskState& t) {
  return t.stopped || (t.owner && !t.owner->alive);
}

TaskHandle StartWait(const Object* owner, float seconds, bool scaled, std::function<void()> fn) {
  const int created = Time::frameCount();
  double elapsed = 0;
  return Tasks::Start(owner, [=, fn = std::move(fn)]() mutable {
    // The frame of the call adds no time. With a delay of 0.05 and frames of 0.02 the sums are
    // 0.02, 0.04 and 0.06, so fn runs in the third frame after the call.
    if (Time::frameCount() == created) return true;
    elapsed += scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
    if (elapsed < seconds) return true;
    fn();
    return false;
  });
}

}  // namespace

void TaskHandle::Stop() {
  if (state_) state_->stopped = true;
}

bool TaskHandle::running() const {
  return state_ && !Finished(*state_);
}

TaskHandle Tasks::Start(const Object* owner, std::function<bool()> step) {
  auto state = std::make_shared<detail::TaskState>();
  if (owner) state->owner = owner->lifetime();
  state->step = std::move(step);
  // An empty step or a dead owner yields a handle that is already stopped, and nothing enters the
  // list.
  if (!state->step || Finished(*state)) {
    state->stopped = true;
    return TaskHandle(std::move(state));
  }
  List().push_back(state);
  return TaskHandle(std::move(state));
}

TaskHandle Tasks::Delay(const Object* owner, float seconds, std::function<void()> fn) {
  return StartWait(owner, seconds, true, std::move(fn));
}

TaskHandle Tasks::DelayRealtime(const Object* owner, float seconds, std::function<void()> fn) {
  return StartWait(owner, seconds, false, std::move(fn));
}

TaskHandle Tasks::NextFrame(const Object* owner, std::function<void()> fn) {
  const int created = Time::frameCount();
  return Start(owner, [created, fn = std::move(fn)]() {
    if (Time::frameCount() == created) return true;
    fn();
    return false;
  });
}

void Tasks::RunFrame() {
  auto& list = List();
  const std::size_t count = list.size();  // tasks started by steps wait for the next frame
  // Indexed, because a step may start a task and the push can reallocate the vector. The second
  // test covers a Clear that shrank the list.
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    // A copy, so the state survives a Clear() from inside the step.
    std::shared_ptr<detail::TaskState> task = list[i];
    if (Finished(*task)) continue;
    try {
      if (!task->step()) task->stopped = true;
    } catch (const std::exception& e) {
      Log::Write(LogSeverity::Error, std::string("Exception in a task: ") + e.what());
      task->stopped = true;
    }
  }
  // Removal waits for the end of the loop, so indices hold while steps run.
  std::erase_if(list, [](const auto& t) { return Finished(*t); });
}

void Tasks::Clear() {
  auto& list = List();
  // Flags first, so handles still held report not running; the swap then empties the list before
  // captured values are destroyed.
  for (auto& t : list) t->stopped = true;
  std::vector<std::shared_ptr<detail::TaskState>> dropped;
  dropped.swap(list);
}

std::size_t Tasks::Count() {
  // Finished tasks can stay in the list until the next RunFrame, so they are filtered out here.
  return static_cast<std::size_t>(
      std::count_if(List().begin(), List().end(), [](const auto& t) { return !Finished(*t); }));
}

}  // namespace engine
