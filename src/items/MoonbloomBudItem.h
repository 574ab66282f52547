// The moonbloom bud, an item that blooms at a set time. For now its bloom time, which gaining
// a bud sets, the time left and the powder that buys it; blooming comes with the bud.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "items/Item.h"

namespace glyphrun {

class MoonbloomBudItem : public Item {
 public:
  engine::DateTime timeOfBloom;
  float minutesDecreasedPerPowder = 60;

  // Whole seconds until the bloom; negative once it has passed.
  [[nodiscard]] int64_t GetTimeUntilBloom() const {
    return static_cast<int64_t>((timeOfBloom - engine::Clock::Get().LocalNow()).TotalSeconds());
  }
  // The crystal powder that makes it bloom now: minutes left per powder, rounded up.
  [[nodiscard]] int32_t CalculatePowderCost() const {
    const float minutes = static_cast<float>(GetTimeUntilBloom()) / 60.0f;
    return static_cast<int32_t>(std::ceil(minutes / minutesDecreasedPerPowder));
  }
  // One bud becomes a bloom; until the bud comes, nothing changes.
  virtual void HandleUseItemPressed() {}
};

}  // namespace glyphrun
