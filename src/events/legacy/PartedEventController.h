// What the blade and the wild ride watch from their creation: the quest board's completed
// quests (their epic quest opens part 1), scripted activations of their ability (the real time
// their windows start from) and deaths; and what they share of their rewards.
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
  PartedEventController(std::u16string scriptedAbilityId, std::u16string_view rewardSignature);
  // Real time of the last scripted activation of the ability.
  float realtimeAbilityActivatedWithRuneweave = -1000;

  virtual void HandleBoardQuestCompleted(std::u16string_view customQuestId) = 0;
  virtual void HandleDied(Character* actor, const Damage* damage) = 0;

  [[nodiscard]] Item* GetRewardItem() override { return CardItemHoldingSword(); }
  // An epic chest with the event's signature: the shiny items for the bonus at item level 1 and
  // five ki crystals.
  void ProcessReward() override;

 protected:
  [[nodiscard]] bool InPart(int32_t wanted) { return IsRunning() && part() == wanted; }
  // Within the seconds after the last scripted activation.
  [[nodiscard]] bool WithinScriptedWindow(double seconds) const {
    return Realtime() - realtimeAbilityActivatedWithRuneweave <= seconds;
  }

 private:
  std::u16string_view rewardSignature_;
  engine::ScopedSubscription board_, activated_, died_;
};

}  // namespace glyphrun
