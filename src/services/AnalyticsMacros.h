// Analytics events. There is no analytics service on this desktop; the calls record nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

class AnalyticsMacros {
 public:
  static void QuestStarted(std::u16string_view /*questId*/, int32_t /*questLevel*/) {}
};

}  // namespace glyphrun
