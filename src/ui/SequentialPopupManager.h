// The queue of reward pop-ups. For now it only keeps the latest offline farming rewards it was
// handed (tests read them); showing them comes with the UI toolkit.
#pragma once

#include <optional>

#include "game/quests/OfflineFarmController.h"

namespace glyphrun {

class SequentialPopupManager {
 public:
  static void ScheduleOfflineFarmRewards(const OfflineFarmController::RewardsInfo& rewardsInfo) {
    lastOfflineFarmRewards = rewardsInfo;
  }

  static inline std::optional<OfflineFarmController::RewardsInfo> lastOfflineFarmRewards;
};

}  // namespace glyphrun
