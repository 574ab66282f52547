// The online ranking of one location at one star level, opened from the location screen's
// difficulty sub-menu: a page of run times, the own entry below the page when the player
// ranks further down, the offer to join when the player has no leaderboard identity, a retry
// when a request fails. While the Hamartia event runs the title carries two arrows.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "services/leaderboards/screens/LeaderboardScreenBase.h"

namespace glyphrun {

struct LeaderboardLocationSubmitResponseData;

class LocationLeaderboardScreen : public LeaderboardScreenBase {
 public:
  bool showMoneyHUD = true;
  bool showHamartiaArrows = false;

  LocationLeaderboardScreen() { SetCurrentState(State::Disabled); }
  void Awake() override;

  void Show(std::u16string_view leaderboardId, std::u16string_view leaderboardName,
            int32_t leaderboardDifficulty);
  void Hide() override;
  void HideImmediatly();
  [[nodiscard]] bool ShouldShowMoneyHUD() const { return showMoneyHUD; }
  void ResetLeaderboardData();

  void RequestLeaderboardLocationGet();
  void RequestLeaderboardLocationPlayer();
  void RequestLeaderboardLocationSubmit();
  void HandlePageReply(const std::shared_ptr<LeaderboardEventGetResponseData>& page);
  void HandlePlayerReply(const std::shared_ptr<LeaderboardLocationSubmitResponseData>& reply);
  void HandleSubmitReply(const std::shared_ptr<LeaderboardLocationSubmitResponseData>& reply);
  [[nodiscard]] bool HasFinishedLoading() override;

  void HandleRetryOkPressed() override;
  void HandleSubmitOkPressed() override;
  void HandleSubmitCancelPressed() override;

 protected:
  void RequestPage() override { RequestLeaderboardLocationGet(); }
  void SetupRow(LeaderboardRow& row, int32_t rank, EntryPtr entry) override;
  void DrawTitleDecorations(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void FinishIfDone(bool markOwn);
};

}  // namespace glyphrun
