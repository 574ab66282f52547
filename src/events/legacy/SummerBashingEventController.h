// "summer_bash": a final boss defeated while the event runs counts its location's level, and
// the reward is the bashing shield itself.
#pragma once

#include "events/legacy/BaseEventController.h"

namespace glyphrun {

class SummerBashingEventController : public BaseEventController,
                                     public LazyEventSingleton<SummerBashingEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"summer_bash"; }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override { return {10}; }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"bashing_shield"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override {
    return u"tid_info_unique_item_event_title";
  }
  [[nodiscard]] Item* GetRewardItem() override;
  void ProcessReward() override;
  void ShowRewardDialog(Item* item) override;
  void ReportFinalBossDefeated(int32_t locationLevel) {
    if (IsRunning()) ImproveReward(locationLevel, true);
  }
};

}  // namespace glyphrun
