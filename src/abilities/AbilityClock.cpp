// The shared clocks: lookup by id and by pair, the tic over the running ones, clearing.
#include "abilities/AbilityClock.h"

#include <algorithm>

namespace glyphrun {

// Two shared collections carry the work: a table that gives each id its clock and can bind two ids
// to one, and a list of the clocks now counting. Play adds a clock to the list, UpdateTic advances
// it, and Tic or ClearAll takes it out. The table keeps it, so a later Play restarts the same
// object.
std::shared_ptr<AbilityClock> AbilityClock::GetClockForAbility(std::u16string_view abilityId) {
  auto it = sharedClocks_.find(abilityId);
  if (it != sharedClocks_.end()) return it->second;
  auto clock = std::make_shared<AbilityClock>();
  sharedClocks_.emplace(std::u16string(abilityId), clock);
  return clock;
}

std::shared_ptr<AbilityClock> AbilityClock::GetClockForAbility(const MultiIDs& ids) {
  if (!ids.id_2) return GetClockForAbility(ids.id_1);
  if (HasClockForAbility(ids.id_1)) {
    std::shared_ptr<AbilityClock> clock = GetClockForAbility(ids.id_1);
    // Replaces a clock the second id already had; holders of that older one keep it, but lookups
    // no longer return it.
    sharedClocks_.insert_or_assign(*ids.id_2, clock);
    return clock;
  }
  std::shared_ptr<AbilityClock> clock = GetClockForAbility(*ids.id_2);
  sharedClocks_.insert_or_assign(ids.id_1, clock);
  return clock;
}

void AbilityClock::UpdateTic() {
  // A clock that completes leaves the list during the pass: walk a snapshot.
  const std::vector<std::shared_ptr<AbilityClock>> running = activeClocks_;
  for (const auto& clock : running) clock->Tic();
}

void AbilityClock::Tic() {
  if (elapsed >= duration) return;
  ++elapsed;
  if (elapsed != duration) return;
  // running_ is still true here, so a Play from a handler returns without restarting the count.
  OnComplete.Raise(*this);
  running_ = false;
  std::erase_if(activeClocks_, [this](const std::shared_ptr<AbilityClock>& c) { return c.get() == this; });
}

void AbilityClock::ClearAll() {
  // Walked backwards, so an erase shifts only entries already visited.
  for (size_t i = activeClocks_.size(); i-- > 0;) {
    AbilityClock& clock = *activeClocks_[i];
    if (clock.cannotBeCleared) continue;
    // A full count makes Tic return early if UpdateTic's snapshot still holds this clock.
    clock.elapsed = clock.duration;
    clock.running_ = false;
    activeClocks_.erase(activeClocks_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AbilityClock::ResetForTests() {
  for (const auto& clock : activeClocks_) clock->running_ = false;
  activeClocks_.clear();
  sharedClocks_.clear();
}

float AbilityClock::GetPercent() const {
  if (duration < 1) return 1;
  return static_cast<float>(elapsed) / static_cast<float>(duration);
}

void AbilityClock::Play() {
  if (running_) return;
  running_ = true;
  elapsed = 0;
  activeClocks_.push_back(shared_from_this());
}

}  // namespace glyphrun
