// "the_initiate": its part follows the cult mask's goal book while the event runs, and the
// completed book earns its reward (bonus 1 and a reward seed in the registry's store).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events/legacy/BaseEventController.h"

namespace glyphrun {

class TheInitiateEventController : public BaseEventController,
                                   public LazyEventSingleton<TheInitiateEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"the_initiate"; }
  // The event never counts toward thresholds; asking is a bug.
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override;
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"treasure_delta_no_rainbow"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override { return u"tid_info_initiate_title"; }
  // The bonus becomes 1 and a reward seed in 0..999998 is stored under "seed".
  void MarkRewardCompleted();
  // A giant chest signed "IN22", its contents drawn from the stored seed: the shiny items for
  // bonus 1 at level 1024 (a plain shine or enchantment keeps its level) and a cult mask.
  void ProcessReward() override;

 private:
  [[nodiscard]] static int32_t NewSeed();
};

}  // namespace glyphrun
