// The leaderboard server stood in: the twelve "lb/" endpoints over boards kept in memory. It
// gives each save and name its own player id, checks "valid" with the game's salt, ranks a
// location board by time (lower first) and an event board by points (higher first), pages by
// the last score and player id, refuses runs above a gear power cap, and grants runs with
// seeds 1234, 1235, ...
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace glyphrun::testing_support {

class LeaderboardStandIn {
 public:
  struct Entry {
    std::string playerId;
    std::string name;
    int score = 0;
    int power = 0;
    int damage = 0;
    int health = 0;
  };

  explicit LeaderboardStandIn(std::u16string salt, int maxPower = 0);

  // The reply to a request under "/lb/"; none for any other path.
  [[nodiscard]] std::optional<ScriptedReply> Answer(const ReceivedRequest& request);
  // A board's entries as stored (tests fill boards with it).
  void Put(const std::string& boardId, Entry entry, bool event = false);
  [[nodiscard]] std::vector<Entry> Board(const std::string& boardId) const;
  [[nodiscard]] int RunsGranted() const;

  int maxPower;
  int firstSeed = 1234;

 private:
  [[nodiscard]] bool Signed(const ReceivedRequest& request, const std::vector<std::string>& fields) const;
  [[nodiscard]] std::string PlayerIdFor(const std::string& saveId, const std::string& name);
  [[nodiscard]] std::vector<Entry> Ranked(const std::string& boardId) const;
  [[nodiscard]] std::string Standing(const std::string& boardId, const std::string& playerId) const;
  [[nodiscard]] std::string Page(const ReceivedRequest& request) const;
  std::string SubmitLocation(const ReceivedRequest& request);
  std::string SubmitEvent(const ReceivedRequest& request);

  std::u16string salt_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> players_;
  std::map<std::string, std::vector<Entry>> boards_;
  std::map<std::string, bool> eventBoards_;
  std::map<std::string, std::string> runs_;
  int runsGranted_ = 0;
};

}  // namespace glyphrun::testing_support
