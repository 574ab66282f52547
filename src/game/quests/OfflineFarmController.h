// Offline farming and the location statistics it is built on: per quest and difficulty, the
// smoothed figures of real runs; from them, the estimate of a run made while the game is
// closed, the run itself, and the treasures and resources it yields when the player returns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "foundation/records/QuestStats.h"
#include "foundation/records/Resource.h"
#include "items/records/Treasure.h"

namespace glyphrun {

class BaseSeasonalEventController;
class Character;
struct Damage;
namespace Data {
struct Quest;
}

class OfflineFarmController : public engine::Component, public engine::Singleton<OfflineFarmController> {
 public:
  static constexpr int32_t OUROBOROS_ANIMATION_DURATION = 118;   // tics
  static constexpr int32_t TREASURE_FOUND_DIALOG_DURATION = 36;  // tics
  static constexpr const char* PLAYER_PREFS_SUMMARY_KEY = "OFFLINE_FARM_SUMMARY";

  // The run in progress; saved with the quest progress.
  struct ActiveRunInfo {
    std::u16string questId;
    int32_t difficulty = 0;
    int32_t treasuresPerLoop = 1;
    engine::DateTime startTime;  // UTC
    int32_t seed = 0;

    [[nodiscard]] static ActiveRunInfo FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  // What the run's card shows; kept in the preference store, not in the save slot.
  struct OfflineRunSummary {
    std::u16string locationName;
    int32_t treasureCount = 0;
    float secondsPerTreasure = 0;
    int32_t treasuresPerLoop = 1;
    engine::DateTime startTime;  // UTC
    int32_t totalSeconds = 0;

    // totalSeconds minus the whole seconds since the start.
    [[nodiscard]] int32_t secondsRemaining() const;
    [[nodiscard]] static OfflineRunSummary FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  // The estimate of one run.
  struct OfflineRunInfo {
    std::u16string questId;
    int32_t difficulty = 0;
    int32_t loopCount = 0;
    int32_t treasuresFound = 0;
    float averageLoopSeconds = 0;
    int32_t totalTimeSeconds = 0;
    bool runEndsInDeath = false;
    int32_t kiGained = 0;
    int32_t coinGained = 0;
    int32_t powderGained = 0;
    int32_t xpGained = 0;
    int32_t resGained = 0;
    Data::Resource resGainedType = Data::Resource::None;
    int32_t seasonalResourceAmount = 0;
    std::u16string seasonalResourceId;
    int32_t resSpentAmountA = 0;
    Data::Resource resSpentTypeA = Data::Resource::None;
    int32_t resSpentAmountB = 0;
    Data::Resource resSpentTypeB = Data::Resource::None;
  };

  // What a finished run brought, for the rewards pop-up.
  struct RewardsInfo {
    // 0-4 humble, common, giant, rare, epic; 5 gold, 6 emerald, 7 sapphire, 8 ruby, 9 upgraded, 10 gem.
    std::array<int32_t, 11> treasuresCount{};
    int32_t kiGained = 0;
    int32_t xpGained = 0;
    int32_t resGainedAmount = 0;
    Data::Resource resGainedType = Data::Resource::None;
    int32_t seasonalResourceAmount = 0;
    std::u16string seasonalResourceId;
    int32_t resSpentAmountA = 0;
    Data::Resource resSpentTypeA = Data::Resource::None;
    int32_t resSpentAmountB = 0;
    Data::Resource resSpentTypeB = Data::Resource::None;
  };

  [[nodiscard]] static OfflineFarmController* singleton() { return instance(); }
  // The rewards of a finished offline run were given: the rewards pop-up shows them.
  static inline engine::Event<const RewardsInfo&> OnRewardsGiven;

  void Awake() override;

  // ---- Offline runs.
  [[nodiscard]] OfflineRunInfo ComputeOfflineRunInfo(std::u16string_view questId, int32_t difficulty,
                                                     bool isForRewards);
  // False when the estimate finds no treasure.
  bool BeginOfflineFarm(const Data::Quest& questData, int32_t difficulty);
  void ProcessRewards();
  // The summary in memory, else the one in the preference store (then kept), else nothing.
  [[nodiscard]] const OfflineRunSummary* GetActiveRunSummary();
  [[nodiscard]] bool HasActiveRun() { return GetActiveRunSummary() != nullptr; }
  // Moves the run a day back.
  void HourglassBonus();
  void ResetClock() { lastRewardTime = engine::DateTime::MinValue(); }
  void ClearSummary();
  void SaveSummary();
  [[nodiscard]] static engine::DateTime GetDateTimeNow();
  [[nodiscard]] static int32_t GetTreasuresPerLoop(std::u16string_view questId, int32_t difficulty);
  [[nodiscard]] static int32_t ComputeMaxTreasuresFound();
  [[nodiscard]] static float GetSeasonalResourcesPerLoop(std::u16string_view questId, int32_t difficulty);
  [[nodiscard]] static int32_t CalculateSeasonalResources(std::u16string_view questId, int32_t difficulty,
                                                          int32_t loopCount,
                                                          const BaseSeasonalEventController& controller);
  [[nodiscard]] static BaseSeasonalEventController* GetActiveSeasonalEventController();
  // A rare treasure may become "skullnata", at most once per calendar day.
  [[nodiscard]] bool EvaluateOmegaUpgradeToSkullnata(const Data::Treasure& treasureData);

  std::optional<OfflineRunSummary> runSummary;
  std::optional<ActiveRunInfo> activeRun;
  engine::DateTime lastRewardTime;            // UTC; the earliest date when never
  engine::DateTime lastSkullnataUpgradeTime;  // local; the earliest date when never

  // ---- Location statistics.
  // The statistics id: the quest id, with the difficulty appended above 0.
  [[nodiscard]] static std::u16string StatsId(std::u16string_view questId, int32_t difficulty);
  using StatsPtr = std::shared_ptr<Data::QuestStats>;
  [[nodiscard]] StatsPtr GetStatsForQuest(std::u16string_view questId, int32_t difficulty,
                                          bool createIfNeeded);
  [[nodiscard]] StatsPtr GetStatsForQuestTemporaryData(std::u16string_view questId, int32_t difficulty) const;
  // Sets aside every difficulty of the quest: the records whose id is the quest id alone or
  // followed only by digits (another quest that merely shares the prefix keeps its records).
  void ClearStatsForQuest(std::u16string_view questId);
  void ReportQuestDifficultySelected(std::u16string_view questId, int32_t difficulty);
  [[nodiscard]] int32_t GetLastPlayedDifficulty(std::u16string_view questId);
  // A completed run of time tics.
  void ReportQuestCompletionTime(std::u16string_view questId, int32_t difficulty, int32_t time);
  void ReportResourceGained(Data::Resource type, int64_t amount);
  void ReportXpGained(int32_t amount);
  void HandleCharacterTookDamage(Character* c, const Damage& dmg);
  void HandleCharacterWasHealed(Character* c, const Damage& heal);
  void ClearLoopTrackingStats();
  [[nodiscard]] const std::vector<StatsPtr>& questStats() const { return questStats_; }

  int32_t loopCount = 0;
  int32_t totalHealthLost = 0;
  int32_t totalHealthGained = 0;
  int32_t totalKiGained = 0;
  int32_t totalXpGained = 0;
  int32_t totalResGained = 0;
  int32_t totalDamageDealt = 0;

  // ---- Its part of the "quest_data" save section.
  // Adds "stats", "activeRun", "lastRewardTime" and "skullnata" to the record being written.
  void Serialize() const;
  void Parse(std::u16string_view sjson);
  void ClearProgress();

 private:
  std::vector<StatsPtr> questStats_;
  std::set<std::u16string, std::less<>> questStatIds_;
  // Set aside by ClearStatsForQuest: still used to pay out a run; never saved.
  std::optional<std::vector<StatsPtr>> questStatsTemporary_;
};

}  // namespace glyphrun
