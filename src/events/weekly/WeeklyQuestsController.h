// The board's weekly quest: chosen from the player's progress, watched for completion, and
// replaced when its week (ending at 00:00 on a Monday) runs out. Keeps the "weekly_quest" section.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "foundation/records/WeeklyQuest.h"

namespace engine {
class IRandom;
}

namespace glyphrun {

class Item;
namespace Data {
struct Quest;
}

class WeeklyQuestsController : public engine::Component, public engine::Singleton<WeeklyQuestsController> {
 public:
  struct OptimalTime {
    std::u16string locId;
    int32_t time = 0;  // tics
  };

  // The goal of a time quest whose location has no statistics: any run completes it.
  static constexpr int32_t NO_STATS_GOAL = 99999;

  [[nodiscard]] static WeeklyQuestsController* singleton() { return instance(); }

  // Ask: the progress card after a run of the time quest's location (filled by the start-up).
  static inline std::function<void(int32_t prevAverage, int32_t newAverage, int32_t goal)> showProgressCard;

  std::vector<OptimalTime> optimalTimes;
  float improveByPercent = 0;
  int32_t minImprove = 0;
  int32_t maxImprove = 0;

  std::optional<Data::WeeklyQuest> activeQuest;
  int32_t questCount = 0;
  engine::DateTime expiration;
  int32_t prevAverageTime = 0;
  engine::Event<const Data::WeeklyQuest&> OnWeeklyCompleted;

  // The source of the draws; the engine's shared one when null.
  engine::IRandom* random = nullptr;

  // "optimalTimes" (records of "locId" and "time"), "improveByPercent", "minImprove", "maxImprove".
  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

  // True when a new quest was made.
  bool TryGenerateNew();
  void Internal_GenerateNew();
  [[nodiscard]] Data::WeeklyQuest GenerateQuest() const;
  void DevRefresh();
  void ResetClock();

  void CompleteQuest();
  void HandleItemAdded(const Item* item, int32_t count);
  void HandleQuestCompleted(const Data::Quest& questCompleted, bool firstCompletion);
  void SetupPreviousAverageTime(std::u16string_view questId, int32_t difficulty);
  void ReportQuestCompletionTime(std::u16string_view questId, int32_t difficulty, int32_t time);

  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& sjson);
  void ClearProgress();

  // 00:00 of the Monday that ends a week begun at `now`; the save's first quest made on a
  // Saturday or Sunday gets its first weekend in full.
  [[nodiscard]] static engine::DateTime ExpirationFor(const engine::DateTime& now, int32_t questCount);
  // The time quest's goal for a rounded average and an optimal time.
  [[nodiscard]] int32_t TimeGoal(int32_t average, int32_t optimal) const;
  // The star quest's goal for a star difficulty, and whether the location was completed at it.
  [[nodiscard]] static int32_t StarGoal(int32_t difficulty, bool completedAtDifficulty);

 private:
  [[nodiscard]] bool IsOpen(Data::WeeklyQuest::Type type) const {
    return activeQuest && !activeQuest->completed && activeQuest->type == type;
  }
  [[nodiscard]] int32_t OptimalTimeOf(std::u16string_view locId) const;
  [[nodiscard]] int32_t Draw(int32_t count) const;
};

}  // namespace glyphrun
