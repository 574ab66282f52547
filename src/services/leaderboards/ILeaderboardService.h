// What the game asks of the online leaderboards, in the service's slot order. Callbacks come at
// most once, on the main thread, in a later frame; a failure is a callback with none (or a
// record whose success is false), never an error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/leaderboards/LeaderboardRecords.h"

namespace glyphrun {

// Sets the contract between the game and a leaderboard service, which callers reach through a
// pointer to this interface. Requests take a leaderboard id and hand their reply to a callback as
// a shared record. A run is granted by StartRun and ends with SubmitLocationScore or
// ClearActiveRun. Parse and Serialize carry the service's progress in and out of saved text.
class BaseEventController2;

class ILeaderboardService {
 public:
  using PageCallback = std::function<void(std::shared_ptr<LeaderboardEventGetResponseData>)>;
  using EventPlayerCallback = std::function<void(std::shared_ptr<LeaderboardEventPlayerResponseData>)>;
  using EventSubmitCallback = std::function<void(std::shared_ptr<LeaderboardEventSubmitResponseData>)>;
  using LocationCallback = std::function<void(std::shared_ptr<LeaderboardLocationSubmitResponseData>)>;
  using StartRunCallback = std::function<void(std::shared_ptr<LeaderboardStartRunResponseData>)>;

  virtual ~ILeaderboardService() = default;

  // The last score and last player id mark where the previous page ended; both are none for a
  // first page. The start rank is the rank of the page's first entry.
  virtual void EventGet(std::u16string_view leaderboardId, int32_t startRank, int32_t count,
                        std::optional<int32_t> lastScore, std::optional<std::u16string> lastPlayerId,
                        PageCallback callback) = 0;
  virtual void EventPlayer(std::u16string_view leaderboardId, std::u16string_view playerId,
                           EventPlayerCallback callback) = 0;
  // Takes the score directly and reports nothing back, where EventSubmit reads the points from the
  // event controller and answers through its callback.
  virtual void SubmitEventScoreUpdate(std::u16string_view leaderboardId, int32_t score) = 0;
  virtual void EventSubmit(BaseEventController2* eventController, std::u16string_view leaderboardId,
                           EventSubmitCallback callback) = 0;
  virtual void LocationGet(std::u16string_view leaderboardId, int32_t startRank, int32_t count,
                           std::optional<int32_t> lastScore, std::optional<std::u16string> lastPlayerId,
                           PageCallback callback) = 0;
  virtual void LocationPlayer(std::u16string_view leaderboardId, std::u16string_view playerId,
                              LocationCallback callback) = 0;
  // Takes no score: it registers the player for the location, while SubmitLocationScore sends a
  // result.
  virtual void LocationSubmit(std::u16string_view leaderboardId, LocationCallback callback) = 0;
  virtual void SubmitLocationScore(std::u16string_view leaderboardId, int32_t score, int32_t power,
                                   int32_t damage, int32_t health, LocationCallback callback) = 0;
  // The reply carries what the later score submission must send back, so this comes before the run
  // is played.
  virtual void StartRun(std::u16string_view leaderboardId, StartRunCallback callback) = 0;
  virtual void ClearActiveRun(std::u16string_view leaderboardId) = 0;
  virtual void Create(std::u16string_view leaderboardId, std::u16string_view type,
                      std::u16string_view endDate) = 0;
  virtual void UserCreateEventLeaderboard(std::u16string_view eventId) = 0;
  [[nodiscard]] virtual bool CanSubmitEvent(const BaseEventController2* eventController,
                                            std::u16string_view leaderboardId) = 0;
  [[nodiscard]] virtual bool CanSubmitLocation(std::u16string_view leaderboardId) = 0;
  [[nodiscard]] virtual bool HasSubmitted() = 0;
  // None until the server has given the player an id or a saved one has been parsed.
  [[nodiscard]] virtual std::optional<std::u16string> GetPlayerId() = 0;
  virtual void ClearProgress() = 0;
  virtual void MarkAsCheater(std::u16string_view leaderboardId, std::u16string_view type,
                             const LeaderboardEntry& entry) = 0;
  // None means there is no saved section and leaves the current state alone.
  virtual void Parse(const std::optional<std::u16string>& text) = 0;
  [[nodiscard]] virtual std::u16string Serialize() = 0;
};

}  // namespace glyphrun
