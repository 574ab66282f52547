// The platform's split tests. There is no test service on this desktop: every player is in the
// group that sees the credits after the final boss.
#pragma once

namespace glyphrun {

class ABTesting {
 public:
  [[nodiscard]] static bool ShowCreditsAfterFinalBoss() { return true; }
  // The group that is offered the stations' info dialogs (and their info buttons).
  [[nodiscard]] static bool FissureInfoDialog() { return true; }
};

}  // namespace glyphrun
