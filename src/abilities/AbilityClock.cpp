// The shared clocks: lookup by id, the tic over the running ones, completion.
#include "abilities/AbilityClock.h"

#include <algorithm>

#include "game/level/RunMath.h"

namespace glyphrun {

std::shared_ptr<AbilityClock> AbilityClock::GetClockForAbility(std::u16string_view abilityId) {
  auto it = clocks_.find(abilityId);
  if (it != clocks_.end()) return it->second;
  auto clock = std::make_shared<AbilityClock>();
  clocks_.emplace(std::u16string(abilityId), clock);
  return clock;
}

void AbilityClock::UpdateTic() {
  // A completion handler may play clocks again: walk a snapshot, keep who still runs.
  const std::vector<std::shared_ptr<AbilityClock>> running = running_list_;
  for (const auto& clock : running) {
    if (!clock->running_) continue;
    if (clock->elapsed < clock->duration) clock->elapsed = RunMath::Add(clock->elapsed, 1);
    if (clock->elapsed >= clock->duration) {
      clock->running_ = false;
      clock->OnCompleted.Raise(*clock);
    }
  }
  std::erase_if(running_list_, [](const std::shared_ptr<AbilityClock>& c) { return !c->running_; });
}

void AbilityClock::ClearAll() {
  for (const auto& clock : running_list_) clock->running_ = false;
  running_list_.clear();
  clocks_.clear();
}

float AbilityClock::GetPercent() const {
  if (duration < 1) return 1;
  return static_cast<float>(elapsed) / static_cast<float>(duration);
}

void AbilityClock::Play() {
  elapsed = 0;
  if (running_) return;
  running_ = true;
  running_list_.push_back(shared_from_this());
}

}  // namespace glyphrun
