// The records that travel between the leaderboard server and the game: one entry, a page, the
// own standing on an event or a location board, and the permission for one recorded run.
// Records are shared: a screen may keep one while the service updates it in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace glyphrun {

struct LeaderboardEntry {
  static constexpr int32_t NO_TIME = 2147483647;

  std::optional<std::u16string> playerId;
  std::optional<std::u16string> name;
  int32_t rank = 0;
  int32_t score = 0;
  int32_t time = NO_TIME;
  int32_t health = 0;
  int32_t damage = 0;
  engine::DateTime timestamp;
  bool isLocalPlayer = false;

  // An entry that is a JSON object is read as JSON (a name "x,rank:1" stays a name); any
  // other text has its double quotes removed and its bare keys read. Never throws.
  [[nodiscard]] static std::shared_ptr<LeaderboardEntry> FromJson(std::u16string_view text);
};

using EntryPtr = std::shared_ptr<LeaderboardEntry>;

struct LeaderboardEventGetResponseData {
  std::optional<std::u16string> leaderboardId;
  int32_t count = 0;
  int32_t lastScore = 0;
  std::optional<std::u16string> lastPlayerId;
  // None when the reply holds no entries array.
  std::optional<std::vector<EntryPtr>> entries;
  bool isLastPage = false;

  [[nodiscard]] static std::shared_ptr<LeaderboardEventGetResponseData> FromJson(std::u16string_view text);
};

struct LeaderboardEventPlayerResponseData {
  std::optional<std::u16string> leaderboardId;
  EntryPtr entry;
  bool success = false;
  engine::DateTime timestamp;

  [[nodiscard]] static std::shared_ptr<LeaderboardEventPlayerResponseData> FromReply(
      std::u16string_view text);
  [[nodiscard]] static std::shared_ptr<LeaderboardEventPlayerResponseData> Make(
      std::optional<std::u16string> id, bool success, EntryPtr entry);
};

struct LeaderboardEventSubmitResponseData {
  std::optional<std::u16string> leaderboardId;
  EntryPtr entry;
  bool success = false;

  [[nodiscard]] static std::shared_ptr<LeaderboardEventSubmitResponseData> FromReply(
      std::u16string_view text);
};

struct LeaderboardLocationSubmitResponseData {
  std::optional<std::u16string> leaderboardId;
  bool success = false;
  std::optional<std::u16string> playerId;
  std::optional<std::u16string> name;
  int32_t rank = 0;
  // -1 in a record made without a reply.
  int32_t score = -1;
  int32_t damage = 0;
  int32_t power = 0;
  int32_t health = 0;
  // 0: the server sets no cap.
  int32_t maxPower = 0;

  [[nodiscard]] static std::shared_ptr<LeaderboardLocationSubmitResponseData> FromReply(
      std::u16string_view text);
  [[nodiscard]] EntryPtr ToLeaderboardEntry() const;
  [[nodiscard]] std::u16string ToString() const;
};

struct LeaderboardStartRunResponseData {
  std::optional<std::u16string> auth;
  int32_t seed = 0;
  std::optional<std::u16string> deviceId;
  std::optional<std::u16string> playerId;
  bool success = false;

  [[nodiscard]] static std::shared_ptr<LeaderboardStartRunResponseData> FromReply(std::u16string_view text);
  [[nodiscard]] std::u16string ToString() const;
};

// An empty id counts as no id.
[[nodiscard]] inline bool HasId(const std::optional<std::u16string>& id) {
  return id && !id->empty();
}

}  // namespace glyphrun
