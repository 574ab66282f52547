// A leaderboard service that answers nothing: no request, no callback, no identity. Nothing
// in the game installs it.
#pragma once

#include "engine/Component.h"
#include "services/leaderboards/ILeaderboardService.h"

namespace glyphrun {

// Fulfils the leaderboard interface with empty bodies and fixed answers. It keeps no state, so no
// call affects a later one and the order of calls does not matter.
class LeaderboardTestService : public engine::Component, public ILeaderboardService {
 public:
  // The callback is dropped without being called, here and in the other requests, so a caller that
  // waits for it before going on would wait for good.
  void EventGet(std::u16string_view, int32_t, int32_t, std::optional<int32_t>, std::optional<std::u16string>,
                PageCallback) override {}
  void EventPlayer(std::u16string_view, std::u16string_view, EventPlayerCallback) override {}
  void SubmitEventScoreUpdate(std::u16string_view, int32_t) override {}
  void EventSubmit(BaseEventController2*, std::u16string_view, EventSubmitCallback) override {}
  void LocationGet(std::u16string_view, int32_t, int32_t, std::optional<int32_t>,
                   std::optional<std::u16string>, PageCallback) override {}
  void LocationPlayer(std::u16string_view, std::u16string_view, LocationCallback) override {}
  void LocationSubmit(std::u16string_view, LocationCallback) override {}
  void SubmitLocationScore(std::u16string_view, int32_t, int32_t, int32_t, int32_t,
                           LocationCallback) override {}
  void StartRun(std::u16string_view, StartRunCallback) override {}
  void ClearActiveRun(std::u16string_view) override {}
  void Create(std::u16string_view, std::u16string_view, std::u16string_view) override {}
  void UserCreateEventLeaderboard(std::u16string_view) override {}
  // The arguments are not read, so a null controller is fine; the answer is no for every board.
  bool CanSubmitEvent(const BaseEventController2*, std::u16string_view) override { return false; }
  bool CanSubmitLocation(std::u16string_view) override { return false; }
  bool HasSubmitted() override { return false; }
  std::optional<std::u16string> GetPlayerId() override { return std::nullopt; }
  void ClearProgress() override {}
  void MarkAsCheater(std::u16string_view, std::u16string_view, const LeaderboardEntry&) override {}
  // Saved text is discarded, and Serialize gives an empty text whatever was passed in here, so
  // progress does not survive a round trip through this service.
  void Parse(const std::optional<std::u16string>&) override {}
  std::u16string Serialize() override { return {}; }
};

}  // namespace glyphrun
