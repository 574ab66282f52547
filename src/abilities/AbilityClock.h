// The cooldown clocks of activated abilities: one clock per ability id, shared by every user of
// that id (and by the ids a MultiIDs pair joins), counted up once per tic of play while it runs.
// Clocks live as long as the process and are not saved.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/MultiIDs.h"
#include "engine/Event.h"

namespace glyphrun {

class AbilityClock : public std::enable_shared_from_this<AbilityClock> {
 public:
  // In tics; the owner writes it before it plays the clock.
  int32_t duration = 0;
  int32_t elapsed = 0;
  // ClearAll leaves such a clock counting.
  bool cannotBeCleared = false;
  // Raised when the count reaches the duration, while the clock is still in the running list.
  engine::Event<AbilityClock&> OnComplete;

  // The clock registered under the id, made and registered on first request.
  [[nodiscard]] static std::shared_ptr<AbilityClock> GetClockForAbility(std::u16string_view abilityId);
  // Both ids on one clock: the first id's when it has one, else the second's.
  [[nodiscard]] static std::shared_ptr<AbilityClock> GetClockForAbility(const MultiIDs& ids);
  [[nodiscard]] static bool HasClockForAbility(std::u16string_view abilityId) {
    return sharedClocks_.find(abilityId) != sharedClocks_.end();
  }
  // One Tic for each clock running as the pass begins, in the order they were played.
  static void UpdateTic();
  // Finishes every running clock that may be cleared, silently; the table keeps them all.
  static void ClearAll();
  // Forgets every clock and binding: each test starts from an empty table.
  static void ResetForTests();

  // elapsed / duration; 1 when the duration is below 1.
  [[nodiscard]] float GetPercent() const;
  // Starts counting from 0, unless the clock already runs: then its count goes on.
  void Play();
  void Tic();
  [[nodiscard]] bool IsRunning() const { return running_; }

 private:
  static inline std::map<std::u16string, std::shared_ptr<AbilityClock>, std::less<>> sharedClocks_;
  static inline std::vector<std::shared_ptr<AbilityClock>> activeClocks_;
  bool running_ = false;
};

}  // namespace glyphrun
