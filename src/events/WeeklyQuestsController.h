// The weekly quests' completion times. No weekly quests run yet, so nothing is recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "foundation/KeptSection.h"

namespace glyphrun {

// Its section of the progress data is written back as it was read, until it keeps its own.
class WeeklyQuestsController : public StaticKeptSection<WeeklyQuestsController> {
 public:
  // One weekly quest of the board.
  struct WeeklyQuest {
    std::u16string id;
    bool isCompleted = false;
  };
  // The weekly quest on offer; none until the weekly quests run.
  static inline std::shared_ptr<WeeklyQuest> activeQuest;
  // Raised with the weekly quest the player completed.
  static inline engine::Event<const WeeklyQuest&> OnWeeklyCompleted;

  // Refreshes the weekly quests; none are kept yet.
  static void ResetClock() {}
  static void SetupPreviousAverageTime(std::u16string_view /*questId*/, int32_t /*difficulty*/) {}
  static void ReportQuestCompletionTime(std::u16string_view /*questId*/, int32_t /*difficulty*/,
                                        int32_t /*time*/) {}
};

}  // namespace glyphrun
