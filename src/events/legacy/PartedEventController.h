// What the blade and the wild ride watch from their creation: the quest board's completed
// quests (their epic quest opens part 1), scripted activations of their ability (the real time
// their windows start from) and deaths.
#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "events/legacy/BaseEventController.h"

namespace glyphrun {

class Character;
struct Damage;

class PartedEventController : public BaseEventController {
 public:
  explicit PartedEventController(std::u16string scriptedAbilityId);
  // Real time of the last scripted activation of the ability.
  float realtimeAbilityActivatedWithRuneweave = -1000;

  virtual void HandleBoardQuestCompleted(std::u16string_view customQuestId) = 0;
  virtual void HandleDied(Character* actor, const Damage* damage) = 0;

 protected:
  [[nodiscard]] bool InPart(int32_t wanted) { return IsRunning() && part() == wanted; }
  // Within the seconds after the last scripted activation.
  [[nodiscard]] bool WithinScriptedWindow(double seconds) const {
    return Realtime() - realtimeAbilityActivatedWithRuneweave <= seconds;
  }

 private:
  engine::ScopedSubscription board_, activated_, died_;
};

}  // namespace glyphrun
