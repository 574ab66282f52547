// The rewards card of an offline run. Until the card lands it keeps the rewards record and
// names itself in a message panel.
#pragma once

#include "game/quests/OfflineFarmController.h"
#include "ui/screens/PopupStandIn.h"

namespace glyphrun {

class OfflineFarmRewards : public PopupStandIn {
 public:
  OfflineFarmController::RewardsInfo rewardsInfo;

  void Setup(const OfflineFarmController::RewardsInfo& info) {
    rewardsInfo = info;
    message = u"Offline farming rewards";
  }
};

}  // namespace glyphrun
