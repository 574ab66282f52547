// The one way to the leaderboard service: when created, the controller installs the production
// service of its own object as the singleton; without a controller the singleton is null.
#pragma once

#include "engine/Component.h"
#include "services/leaderboards/ILeaderboardService.h"

namespace glyphrun {

class LeaderboardController : public engine::Component {
 public:
  static inline ILeaderboardService* singleton = nullptr;

  void Awake() override;
  void OnDestroy() override;

 private:
  ILeaderboardService* installed_ = nullptr;
};

}  // namespace glyphrun
