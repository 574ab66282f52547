// The cooldown clocks of activated abilities: one clock per ability id, shared by every user of
// that id, counted up once per tic of play while it runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace glyphrun {

class AbilityClock : public std::enable_shared_from_this<AbilityClock> {
 public:
  // In tics.
  int32_t duration = 0;
  int32_t elapsed = 0;
  // Raised once when the count reaches the duration; the clock then stops running.
  engine::Event<AbilityClock&> OnCompleted;

  // The clock of the id, made on first request with duration and count 0 (clocks are only
  // made here, always shared).
  [[nodiscard]] static std::shared_ptr<AbilityClock> GetClockForAbility(std::u16string_view abilityId);
  // Whether some user has asked for the id's clock (asking makes none).
  [[nodiscard]] static bool HasClockForAbility(std::u16string_view abilityId) {
    return clocks_.find(abilityId) != clocks_.end();
  }
  // Counts every running clock whose count is below its length one up.
  static void UpdateTic();
  // Forgets every clock; clocks still held elsewhere stop running.
  static void ClearAll();

  // elapsed / duration; 1 when the duration is below 1.
  [[nodiscard]] float GetPercent() const;
  // Runs it (once in the running list) from a count of 0.
  void Play();
  [[nodiscard]] bool IsRunning() const { return running_; }

 private:
  static inline std::map<std::u16string, std::shared_ptr<AbilityClock>, std::less<>> clocks_;
  static inline std::vector<std::shared_ptr<AbilityClock>> running_list_;
  bool running_ = false;
};

}  // namespace glyphrun
