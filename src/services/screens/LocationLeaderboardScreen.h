// The per-location leaderboard panel. There is no leaderboard service on this desktop: the
// panel closes as soon as it is shown and gives the resource bar back.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/DialogNineSlice.h"

namespace glyphrun {

class LocationLeaderboardScreen : public DialogNineSlice {
 public:
  bool showMoneyHUD = true;

  LocationLeaderboardScreen() { SetCurrentState(State::Disabled); }
  void Show(std::u16string_view /*leaderboardId*/, std::u16string_view /*leaderboardName*/,
            int32_t /*leaderboardDifficulty*/) {
    SetState(State::Disabled);
  }
  void HideImmediatly() {
    SetState(State::Disabled);
    showMoneyHUD = true;
  }
};

}  // namespace glyphrun
