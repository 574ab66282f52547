// "bardiche": each execution reported while the event runs counts one point.
#pragma once

#include "events/legacy/BaseEventController.h"

namespace glyphrun {

// Turns each execution reported during the event into one point for the base class, whose
// thresholds then raise the reward's bonus.
class BardicheExecuteEventController : public BaseEventController,
                                       public LazyEventSingleton<BardicheExecuteEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"bardiche"; }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    // Entry b - 1 is the target at bonus b: one execution lifts bonus 1 to 2, ten more lift it to
    // 3. Past the 13 entries, at bonus 14, the bonus stops rising.
    return {1, 10, 10, 50, 50, 50, 250, 250, 250, 250, 2000, 2000, 2000};
  }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"bardiche"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override { return u"tid_info_execute_title"; }
  void ReportExecute() {
    if (IsRunning()) ImproveReward();
  }
};

}  // namespace glyphrun
