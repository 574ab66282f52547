// The weekly quests' completion times. No weekly quests run yet, so nothing is recorded.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

class WeeklyQuestsController {
 public:
  static void SetupPreviousAverageTime(std::u16string_view /*questId*/, int32_t /*difficulty*/) {}
  static void ReportQuestCompletionTime(std::u16string_view /*questId*/, int32_t /*difficulty*/,
                                        int32_t /*time*/) {}
};

}  // namespace glyphrun
