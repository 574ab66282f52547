// Sets the fake clock to a day of 2025 whose weak location is the one asked for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/Clock.h"
#include "events/controllers/HamartiaEventController.h"

namespace glyphrun {

// In 2025 the day index is 2025000 + day of year + 2, and 2025000 is a multiple of 8: from
// 6 January the days walk the order from its start.
inline void SetHamartiaDay(engine::FakeClock& clock, std::u16string_view weak) {
  const auto& order = HamartiaEventController::WEAKNESS_ORDER;
  const auto at = std::find(order.begin(), order.end(), weak) - order.begin();
  clock.SetLocalNow(engine::DateTime::FromParts(2025, 1, 6 + static_cast<int>(at), 10));
  ASSERT_EQ(HamartiaEventController::GetWeakQuest(), weak);
}

}  // namespace glyphrun
