// The online ranking of a seasonal event by reward points, held by the quest board. Unlike the
// location board it keeps its page between openings and reloads only when the player's points
// have changed; its dialog offers to submit the points, which also gives a player without a
// leaderboard identity one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "services/leaderboards/screens/LeaderboardScreenBase.h"

namespace glyphrun {

class BaseEventController2;
struct LeaderboardEventPlayerResponseData;
struct LeaderboardEventSubmitResponseData;

class EventLeaderboardScreen : public LeaderboardScreenBase {
 public:
  int32_t lastRewardPoints = -1;

  EventLeaderboardScreen() { SetCurrentState(State::Disabled); }

  [[nodiscard]] BaseEventController2* eventController() const { return eventController_; }
  void SetEventController(BaseEventController2* controller) { eventController_ = controller; }

  void Setup(BaseEventController2* controller) { eventController_ = controller; }
  void ResetCachedData();
  void Show(std::u16string_view leaderboardId, std::u16string_view leaderboardName);

  void RequestLeaderboardEventGet();
  void RequestLeaderboardEventPlayer();
  void RequestLeaderboardEventSubmit();
  void HandlePageReply(const std::shared_ptr<LeaderboardEventGetResponseData>& page);
  void HandlePlayerReply(const std::shared_ptr<LeaderboardEventPlayerResponseData>& reply);
  void HandleSubmitReply(const std::shared_ptr<LeaderboardEventSubmitResponseData>& reply);
  [[nodiscard]] bool HasFinishedLoading() override;

  void HandleRetryOkPressed() override;
  void HandleSubmitOkPressed() override { RequestLeaderboardEventSubmit(); }
  void HandleSubmitCancelPressed() override;

 protected:
  void RequestPage() override { RequestLeaderboardEventGet(); }
  void SetupRow(LeaderboardRow& row, int32_t rank, EntryPtr entry) override;

 private:
  [[nodiscard]] int32_t CurrentPoints() const;
  // The event's controller is the events' (it lives as long as the game); this screen only reads it.
  BaseEventController2* eventController_ = nullptr;
};

}  // namespace glyphrun
