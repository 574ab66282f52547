// The leaderboard service that talks to the game's leaderboard server: one form POST per
// operation under "lb/", the own player id kept in the progress data ("leaderboards"), the
// permission of the recorded run in progress, and the own event standings, which later
// replies update in place. It never retries.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "foundation/WebForm.h"
#include "services/leaderboards/ILeaderboardService.h"

namespace glyphrun {

class LeaderboardProductionService : public engine::Component, public ILeaderboardService {
 public:
  // The three location requests give up sooner than the client's default.
  static constexpr double LOCATION_TIMEOUT_SECONDS = 6.0;
  static constexpr int32_t DAYS_WITHOUT_SCHEDULE = 3650;

  // The salt of "valid", shared with the server; a template value, never logged.
  std::u16string inputSalt;
  std::optional<std::u16string> myPlayerId;
  std::shared_ptr<LeaderboardStartRunResponseData> activeRun;
  float runStartTime = 0;
  std::map<std::u16string, std::shared_ptr<LeaderboardEventPlayerResponseData>, std::less<>>
      cachedPlayerResults;

  void ReadFields(const engine::TemplateFields& fields) override;

  void EventGet(std::u16string_view leaderboardId, int32_t startRank, int32_t count,
                std::optional<int32_t> lastScore, std::optional<std::u16string> lastPlayerId,
                PageCallback callback) override;
  void EventPlayer(std::u16string_view leaderboardId, std::u16string_view playerId,
                   EventPlayerCallback callback) override;
  void SubmitEventScoreUpdate(std::u16string_view leaderboardId, int32_t score) override;
  void EventSubmit(BaseEventController2* eventController, std::u16string_view leaderboardId,
                   EventSubmitCallback callback) override;
  void LocationGet(std::u16string_view leaderboardId, int32_t startRank, int32_t count,
                   std::optional<int32_t> lastScore, std::optional<std::u16string> lastPlayerId,
                   PageCallback callback) override;
  void LocationPlayer(std::u16string_view leaderboardId, std::u16string_view playerId,
                      LocationCallback callback) override;
  void LocationSubmit(std::u16string_view leaderboardId, LocationCallback callback) override;
  void SubmitLocationScore(std::u16string_view leaderboardId, int32_t score, int32_t power, int32_t damage,
                           int32_t health, LocationCallback callback) override;
  void StartRun(std::u16string_view leaderboardId, StartRunCallback callback) override;
  void ClearActiveRun(std::u16string_view leaderboardId) override;
  void Create(std::u16string_view leaderboardId, std::u16string_view type,
              std::u16string_view endDate) override;
  void UserCreateEventLeaderboard(std::u16string_view eventId) override;
  bool CanSubmitEvent(const BaseEventController2* eventController,
                      std::u16string_view leaderboardId) override;
  bool CanSubmitLocation(std::u16string_view leaderboardId) override;
  bool HasSubmitted() override;
  std::optional<std::u16string> GetPlayerId() override;
  // Also empties the cached event standings: another save slot must not see them.
  void ClearProgress() override;
  void MarkAsCheater(std::u16string_view leaderboardId, std::u16string_view type,
                     const LeaderboardEntry& entry) override;
  void Parse(const std::optional<std::u16string>& text) override;
  std::u16string Serialize() override;

  // The id followed by "_ham" while the Hamartia event runs and has started.
  [[nodiscard]] static std::u16string TryApplyHamartiaLocationId(std::u16string_view leaderboardId);
  // "yyyy-MM-dd" of the event's schedule end; 3650 days on without a schedule.
  [[nodiscard]] static std::u16string GetEventEndDateString(std::u16string_view eventId);

 private:
  using Done = std::function<void(bool ok, const std::u16string& reply)>;
  void Send(std::string_view endpoint, const WebForm& form, double timeoutSeconds, Done done);
  // The first id a reply brings while none is known becomes the own id, saved at once.
  void TakePlayerId(const std::optional<std::u16string>& id);
  void AcquirePlayerId(std::function<void(std::optional<std::u16string>)> done);
  void SendEventSubmission(std::u16string_view leaderboardId, int32_t score, EventSubmitCallback callback);
  [[nodiscard]] std::u16string Valid(std::u16string_view joined) const;
};

}  // namespace glyphrun
