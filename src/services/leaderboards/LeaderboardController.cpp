// Installing the production service of the controller's object.
#include "services/leaderboards/LeaderboardController.h"

#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "services/leaderboards/LeaderboardProductionService.h"

namespace glyphrun {

// Publishes the leaderboard service found on the controller's own object and withdraws it on
// destruction.
void LeaderboardController::Awake() {
  auto* service = gameObject().GetComponent<LeaderboardProductionService>();
  if (!service) {
    Utils::LogError(u"LeaderboardController: no LeaderboardProductionService on its object.");
    return;
  }
  installed_ = service;
  singleton = service;
}

void LeaderboardController::OnDestroy() {
  // Another controller may have installed its service since; that one must stay, so only this
  // controller's own pointer is cleared.
  if (singleton == installed_) singleton = nullptr;
  installed_ = nullptr;
}

}  // namespace glyphrun
