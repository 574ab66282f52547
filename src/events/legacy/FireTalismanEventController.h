// "blowing_steam": its part and bonus follow the fire talisman's goal book, read after a run
// and after the pop-ups while a part has started.
#pragma once

#include <functional>
#include <optional>

#include "engine/Event.h"
#include "events/legacy/BaseEventController.h"

namespace glyphrun {

class FireTalismanEventController : public BaseEventController,
                                    public LazyEventSingleton<FireTalismanEventController> {
 public:
  static constexpr std::u16string_view SIGNATURE = u"BlowItUp";
  // Ask: the fire talisman's goal book step (its goal count when complete, else its current
  // goal); none without a book. The goal book's floor fills it.
  static inline std::function<std::optional<int32_t>()> goalBookStep;

  [[nodiscard]] std::u16string GetEventId() const override { return u"blowing_steam"; }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return std::vector<int32_t>(10, 1);
  }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"treasure_3"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override { return u"tid_info_blow_title"; }
  // The bonus follows the goal book, never a threshold.
  void IncreaseRarityBonus() override {}
  [[nodiscard]] Item* GetRewardItem() override { return CardItemHoldingSword(); }
  // A rare chest of 500 fire runestones, one fire runestone at the bonus's rarity and a
  // moonbloom bud.
  void ProcessReward() override;
  // The first fire talisman (or a new one) signed and golden unless it bears the signature
  // already; then the golden talisman skin, or when that is owned a gold chest, only for a gold
  // replacement while the event's reward is not received.
  void GiveStartingReward(bool goldReplacement);
  void HandlePartStarted(int32_t startedPart) override;
  void HandlePartEnded(int32_t endedPart) override;
  // After the pop-ups, or on leaving play: the part and bonus take the goal book's step.
  void HandleStateChanged(int32_t newState, int32_t previousState);
  // The bonus of a goal book step: 3, 6, 8, 10, 11, 12 for steps 1 to 6, else 1.
  [[nodiscard]] static int32_t BonusForStep(int32_t step);

 private:
  engine::ScopedSubscription state_;
};

}  // namespace glyphrun
